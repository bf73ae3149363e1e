// How hard the AI drivers push on each level, from data/match/ai_levels.json: a share of each
// rival car's own aggression (how early and hard it commits to a ram, how far it leads the
// player) and of its top speed (a rival's ram does damage by its speed), and the seconds it
// backs off after a ram. The rules of damage are untouched; only how the rivals drive changes.
#pragma once

#include <string>
#include <vector>

#include "match/car_catalog.hpp"

namespace rr {

struct AiLevelTuning {
  float aggression = 1;         // times the car's own ai_aggression
  float speed = 1;              // times the car's own ai_top_speed
  float back_off_seconds = -1;  // below 0: the car's own
};

// One entry per level. A file with a fault is refused: DataError names the file and every field at
// fault.
std::vector<AiLevelTuning> load_ai_level_tuning(const std::string& file);

// The car as the AI drives it on a level tuned by `t`.
CarSpec tuned_rival(const CarSpec& car, const AiLevelTuning& t);

}  // namespace rr

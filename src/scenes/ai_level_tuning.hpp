// How hard the AI drivers push on each level, from data/match/ai_levels.json: a share of each
// rival car's own aggression (how early and hard it commits to a ram, how far it leads the
// player) and of its top speed (a rival's ram does damage by its speed), the seconds it backs
// off after a ram, how slowly it reacts, and how often a rival goes for whichever car is nearest
// rather than for the player (in a crowd the rivals fight one another too). The rules of damage are
// untouched; only how the rivals drive changes.
#pragma once

#include <string>
#include <vector>

#include "match/car_catalog.hpp"

namespace rr {

struct AiLevelTuning {
  float aggression = 1;         // times the car's own ai_aggression
  float speed = 1;              // times the car's own ai_top_speed
  float back_off_seconds = -1;  // below 0: the car's own
  float reaction_seconds = -1;  // between a rival's looks around; below 0: the car's own
  float brawl = 0;              // the chance that a rival goes for the nearest car, rival or not
};

// One entry per level. A file with a fault is refused: DataError names the file and every field at
// fault.
std::vector<AiLevelTuning> load_ai_level_tuning(const std::string& file);

// The car as the AI drives it on a level tuned by `t`.
CarSpec tuned_rival(const CarSpec& car, const AiLevelTuning& t);

}  // namespace rr

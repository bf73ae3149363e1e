// Everything the gameplay scene is built from, read from the data folder's match/ files and
// checked together once at load: missions.json, damage.json, cars.json and arena.json.
#pragma once

#include <string>
#include <vector>

#include "match/arena_layout.hpp"
#include "match/car_catalog.hpp"
#include "match/damage_settings.hpp"
#include "match/mission.hpp"

namespace rr {

struct MatchConfig {
  std::vector<Mission> missions;
  DamageSettings damage;
  CarCatalog cars;
  ArenaLayout arena;
};

// Reads `<data_dir>/match/*.json`. Any fault refuses the whole: DataError lists every fault of
// the four files, also when a level asks for AI cars while the AI car templates or the AI spawn
// points are empty.
MatchConfig load_match_config(const std::string& data_dir);

}  // namespace rr

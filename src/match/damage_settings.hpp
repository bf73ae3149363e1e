// Starting health and the ramming settings, read from data/match/damage.json:
//   { "player_starting_health": 100, "rival_starting_health": 60,
//     "min_collision_force": 5, "damage_enabled": true, "damage_layers": [0, 1] }
// Missing fields keep the defaults below; "damage_layers" missing means every layer.
#pragma once

#include <cstdint>
#include <string>

#include "platform/physics/raycast_hit.hpp"

namespace rr {

struct DamageSettings {
  int32_t player_starting_health = 100;
  int32_t rival_starting_health = 60;
  float min_collision_force = 5;
  bool damage_enabled = true;
  uint32_t damage_layers = kAllLayers;
};

// A file with a fault is refused: DataError names the file and every field at fault.
DamageSettings load_damage_settings(const std::string& file);

}  // namespace rr

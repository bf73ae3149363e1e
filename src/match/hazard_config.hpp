// The hazards' scene content, read from data/match/hazards.json (places come from the arena
// layout): the two pickups and the weapon pickup, the train, and the player's launchers.
//   { "pickups": [ { "tag": "Health", "mesh": "pickup:health", "raise": ..., "spin": [x, y, z],
//                    "trigger_size": [x, y, z], "clip": "...", "scale_min": ..., ... }, ... ],
//     "weapon_pickup": { "mesh": "pickup:weapon", "trigger_size": [...], "clip": "...",
//                        "spin": [...] },
//     "train": { "engine_clip": "...", "horn_clip": "...", "collider_size": [...],
//                "collider_center": [...], "horn_seconds": 1 },
//     "player_launchers": [ { "name": "...", "mount": [...], "ammo": 6, "infinite_ammo": false,
//                             "fire_interval": 0.4, "reload_time": 3, "BulletFinish": true,
//                             "reloaded_clip": "...", "damage": 20, "speed": 70,
//                             "explosive": false, "explosion_radius": 6 }, ... ] }
// Validated at load.
#pragma once

#include <string>
#include <vector>

#include "match/power_up_animation.hpp"
#include "platform/engine/math.hpp"

namespace rr {

struct PickupSetup {
  std::string tag = "Health";  // "Health" or "Missile"
  std::string mesh = "pickup:health";
  Vec3 size{1, 1, 1};
  Vec3 trigger_size{3, 3, 3};
  std::string clip;
  Vec3 spin{0, 90, 0};
  RotationType rotation_type = RotationType::WorldAxis;
  float scale_min = 0.5f;
  float scale_max = 1.5f;
  float scale_cycle = 5;
  float bob_amplitude = 1;
  float bob_cycle = 5;
};

struct WeaponPickupSetup {
  std::string mesh = "pickup:weapon";
  Vec3 size{1, 1, 1};
  Vec3 trigger_size{3, 3, 3};
  std::string clip = "pickup:weapon";
  Vec3 spin{0, 60, 0};
};

struct TrainSetup {
  std::string engine_clip = "train:engine";
  std::string horn_clip = "train:horn";
  float horn_seconds = 1;
  Vec3 collider_size{3, 4.4f, 52};
  Vec3 collider_center{0, 2.2f, -18.7f};
};

struct LauncherSetup {
  std::string name = "Launcher";
  Vec3 mount{0, 1.2f, 2.4f};
  int32_t ammo = 6;
  bool infinite_ammo = false;
  float fire_interval = 0.4f;
  float reload_time = 3;
  bool BulletFinish = true;
  std::string reloaded_clip = "weapon:reloaded";
  float damage = 20;
  float speed = 70;
  bool explosive = false;
  float explosion_radius = 6;
};

struct HazardConfig {
  std::vector<PickupSetup> pickups;  // placed by the spawner in this order (entries 0 and 1)
  WeaponPickupSetup weapon_pickup;
  TrainSetup train;
  std::vector<LauncherSetup> player_launchers;
};

// A file with a fault is refused: DataError names the file and every field at fault.
HazardConfig load_hazard_config(const std::string& file);

}  // namespace rr

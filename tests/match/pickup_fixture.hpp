// A match for the pickup and weapon tests: the HUD with a fire button, and a player's weapon
// controller with launchers registered with the vehicle package.
#pragma once

#include <string>

#include "platform/vehicle/vehicle_kit.hpp"
#include "platform/weapons/launcher.hpp"
#include "platform/weapons/weapon_controller.hpp"
#include "support/match_test_scene.hpp"

namespace rr::testing {

struct PlayerWeapons {
  Ref<WeaponController> controller;
  Ref<Button> fire_button;

  Launcher& launcher(int32_t i) const { return *controller->at(i); }
};

// Adds a fire button to the HUD and `launchers` launchers to a weapon controller on `car` (or on
// an object of its own), and makes it the player's weapon controller.
inline PlayerWeapons arm_player(Engine& engine, MatchScene& match, int launchers,
                                ObjectRef car = {}) {
  ObjectRef fire = engine.create_object("FireButton", match.hud->game_object().ref());
  auto& button = fire->add_component<Button>();
  match.ui().FireButton = fire;
  if (!car) car = engine.create_object("PlayerWeapons");
  auto& weapons = car->add_component<WeaponController>();
  for (int i = 0; i < launchers; ++i) {
    ObjectRef mount = engine.create_object("Launcher" + std::to_string(i), car);
    auto& l = mount->add_component<Launcher>();
    weapons.launchers.push_back(l.ref<Launcher>());
  }
  weapons.fire_button = fire;
  engine.flush_creation();
  VehicleKit::of(engine).set_player_weapons(weapons.ref<WeaponController>());
  return {weapons.ref<WeaponController>(), button.ref<Button>()};
}

}  // namespace rr::testing

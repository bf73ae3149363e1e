// Arms the player's car when the match starts: a weapon controller with the configured launchers
// on the active player vehicle, handed to the vehicle package as the player's weapons. It runs
// after the player's car has been spawned (it is created after the car's spawner).
#pragma once

#include <vector>

#include "match/hazard_config.hpp"
#include "platform/engine/component.hpp"

namespace rr {

class WeaponController;

class PlayerArmament : public ComponentOf<PlayerArmament> {
 public:
  static constexpr const char* kTypeName = "PlayerArmament";

  std::vector<LauncherSetup> launchers;
  ObjectRef fire_button;  // the HUD's, greyed by a dry launcher

  void start() override;

  // Adds the weapon controller and its launchers to `car` (keeps one it already carries).
  static WeaponController& arm(GameObject& car, const std::vector<LauncherSetup>& launchers,
                               ObjectRef fire_button);
};

}  // namespace rr

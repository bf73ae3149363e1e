// The fire and weapon-switch buttons of the HUD, over the player's weapon controller (the vehicle
// package holds it). Fire always launches weapon 0, which also makes it the current one; a pickup
// therefore reloads weapon 0 after any shot.
#pragma once

#include "platform/engine/component.hpp"

namespace rr {

class Engine;

class WeaponHanddler : public ComponentOf<WeaponHanddler> {
 public:
  static constexpr const char* kTypeName = "WeaponHanddler";
  static void describe(TypeBuilder<WeaponHanddler>& t);

  void Fire();
  void WeaponSwitch();

  // What a missile or weapon pickup does for the player: the HUD fire button becomes
  // interactable and the current launcher starts reloading. Without a HUD or weapons, the
  // missing part is skipped.
  static void reload_current_weapon(Engine& engine);
};

}  // namespace rr

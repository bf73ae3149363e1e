// The weapons a car carries: its launchers, the current one and launching by index.
#pragma once

#include <vector>

#include "platform/engine/component.hpp"

namespace rr {

class Launcher;

class WeaponController : public ComponentOf<WeaponController> {
 public:
  static constexpr const char* kTypeName = "WeaponController";
  static void describe(TypeBuilder<WeaponController>& t);

  // Filled at awake with the Launchers on this object and its children when left empty.
  std::vector<Ref<Launcher>> launchers;
  int32_t current_weapon = 0;
  // The HUD fire button the launchers grey when dry, unless they name their own.
  ObjectRef fire_button;

  // The current index becomes `index`; the launcher there shoots when there is one (a missing
  // one logs a line). Returns whether a shot left.
  bool launch(int32_t index);
  // Current index + 1, wrapping to 0 at the end of the list.
  void switch_weapon();
  // The launcher at the current index, or nullptr.
  Launcher* current() const;
  Launcher* at(int32_t index) const;

  // Scene bindings.
  void LaunchWeapon(int32_t index) { launch(index); }
  void SwitchWeapon() { switch_weapon(); }

  void awake() override;
};

}  // namespace rr

#include "platform/weapons/weapon_controller.hpp"

#include "platform/weapons/launcher.hpp"

namespace rr {

void WeaponController::describe(TypeBuilder<WeaponController>& t) {
  t.field("current_weapon", &WeaponController::current_weapon);
}
bool WeaponController::launch(int32_t) {
  return false;
}
void WeaponController::switch_weapon() {}
Launcher* WeaponController::current() const {
  return at(current_weapon);
}
Launcher* WeaponController::at(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(launchers.size())) return nullptr;
  return launchers[index].get();
}
void WeaponController::awake() {}

}  // namespace rr

/*
 * Holds an indexed list of launchers and passes fire requests to the selected one. The list is
 * gathered at awake unless the scene already filled it. Every lookup goes through one
 * bounds-checked accessor, so a bad index gives nullptr instead of a bad read.
 */
#include "platform/weapons/weapon_controller.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/log.hpp"
#include "platform/weapons/launcher.hpp"

namespace rr {

namespace {

void collect(GameObject& g, std::vector<Ref<Launcher>>& out) {
  // An object's own launchers come before those of its children, depth first; this order fixes the
  // weapon indices.
  for (Launcher* l : g.get_components<Launcher>()) out.push_back(l->ref<Launcher>());
  for (size_t i = 0; i < g.child_count(); ++i)
    if (GameObject* ch = g.child(i).get()) collect(*ch, out);
}

}  // namespace

void WeaponController::describe(TypeBuilder<WeaponController>& t) {
  t.op("LaunchWeapon", &WeaponController::LaunchWeapon)
      .op("SwitchWeapon", &WeaponController::SwitchWeapon)
      .field("launchers", &WeaponController::launchers)
      .field("current_weapon", &WeaponController::current_weapon)
      .field("fire_button", &WeaponController::fire_button);
}

void WeaponController::awake() {
  if (launchers.empty()) collect(game_object(), launchers);
}

bool WeaponController::launch(int32_t index) {
  // The index is stored before it is checked, so after a failed launch the current weapon can be
  // out of range.
  current_weapon = index;
  Launcher* l = at(index);
  if (!l) {
    Log::info("WeaponController: no launcher at index " + std::to_string(index) + " of " +
              std::to_string(launchers.size()));
    return false;
  }
  return l->shoot();
}

void WeaponController::switch_weapon() {
  // With three launchers, 2 wraps to 0; a stored index of 7 also returns to 0, as does any step on
  // an empty list.
  current_weapon += 1;
  if (current_weapon >= static_cast<int32_t>(launchers.size()) || current_weapon < 0)
    current_weapon = 0;
}

Launcher* WeaponController::current() const {
  return at(current_weapon);
}

Launcher* WeaponController::at(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(launchers.size())) return nullptr;
  return launchers[index].get();
}

}  // namespace rr

/*
 * Looks up the player's weapon controller afresh on each call and does nothing to weapons when
 * there is none, so no pointer is kept between calls. WeaponSwitch moves current_weapon, which
 * reload_current_weapon later relies on to find its launcher.
 */
#include "match/weapon_handdler.hpp"

#include "match/match_display.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "platform/weapons/launcher.hpp"
#include "platform/weapons/weapon_controller.hpp"

namespace rr {

namespace {
// The index given to launch(), whatever WeaponSwitch last selected.
constexpr int32_t kFiredWeapon = 0;
}

void WeaponHanddler::describe(TypeBuilder<WeaponHanddler>& t) {
  t.op("Fire", &WeaponHanddler::Fire).op("WeaponSwitch", &WeaponHanddler::WeaponSwitch);
}

void WeaponHanddler::Fire() {
  if (WeaponController* weapons = VehicleKit::of(engine()).player_weapons())
    weapons->launch(kFiredWeapon);
}

void WeaponHanddler::WeaponSwitch() {
  WeaponController* weapons = VehicleKit::of(engine()).player_weapons();
  if (!weapons) return;
  // With 3 launchers the index goes 0, 1, 2 and back to 0.
  const int32_t next = weapons->current_weapon + 1;
  // At or past the end (also with no launchers at all) it wraps to the first.
  weapons->current_weapon = next >= static_cast<int32_t>(weapons->launchers.size()) ? 0 : next;
}

void WeaponHanddler::reload_current_weapon(Engine& engine) {
  if (MatchDisplay* display = MatchDisplay::current.get()) display->enable_fire();
  if (WeaponController* weapons = VehicleKit::of(engine).player_weapons())
    if (Launcher* launcher = weapons->current()) launcher->reloading = true;
}

}  // namespace rr

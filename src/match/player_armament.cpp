/*
 * Builds the player's weapons from configuration. start() looks up the active player vehicle, has
 * arm() fit it with one child object per launcher setup, each with its own missile template, and
 * hands the controller to the vehicle kit, from which the how-to hints read it back.
 */
#include "match/player_armament.hpp"

#include "events/match_events.hpp"
#include "platform/engine/audio.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "platform/weapons/launcher.hpp"
#include "platform/weapons/weapon_controller.hpp"
#include "platform/weapons/weapon_kit.hpp"
#include "progress/object_tags.hpp"

namespace rr {

namespace {}

WeaponController& PlayerArmament::arm(GameObject& car, const std::vector<LauncherSetup>& launchers,
                                      ObjectRef fire_button) {
  // A car already armed is returned untouched, so a second call neither doubles its launchers nor
  // applies the new setups or fire button.
  if (WeaponController* existing = car.get_component<WeaponController>()) return *existing;
  Engine& engine = car.engine();
  auto& weapons = car.add_component<WeaponController>();
  weapons.fire_button = fire_button;
  for (const LauncherSetup& setup : launchers) {
    // The mount is a child of the car, so setup.mount is an offset in the car's own space and the
    // launcher travels with it.
    ObjectRef mount = engine.create_object(setup.name, car.ref());
    mount->set_local_position(setup.mount);
    auto& launcher = mount->add_component<Launcher>();
    launcher.ammo = setup.ammo;
    // The configured ammo is also the maximum, so a launcher starts full.
    launcher.ammo_max = setup.ammo;
    launcher.infinite_ammo = setup.infinite_ammo;
    launcher.fire_interval = setup.fire_interval;
    launcher.reload_time = setup.reload_time;
    launcher.BulletFinish = setup.BulletFinish;
    launcher.reloaded_sound = setup.reloaded_clip;
    // The callback outlives this call, so it holds its own handle to the car instead of the
    // reference passed in.
    launcher.on_reloaded = [car = car.ref()](Launcher& l) {
      MatchEvents::of(l.engine()).next().reloads.push_back({car, l.game_object().name, l.ammo});
    };
    MissileSpec missile;
    missile.name = setup.name + " Missile";
    missile.damage = setup.damage;
    missile.speed = setup.speed;
    missile.explosive = setup.explosive;
    missile.explosion_radius = setup.explosion_radius;
    missile.tag = kProjectileTag;
    // The player's own car and the pickups are not targets.
    missile.ignore_tags = {kPlayerTag, kHealthTag, kMissileTag};
    launcher.projectile = make_missile_template(missile);
    mount->add_component<AudioSource>();
    weapons.launchers.push_back(launcher.ref<Launcher>());
  }
  return weapons;
}

void PlayerArmament::start() {
  VehicleKit& kit = VehicleKit::of(engine());
  CarController* car = kit.active_player_vehicle().get();
  // Without a registered vehicle there is nothing to arm, and the kit's player weapons are not set
  // here.
  if (!car) {
    Log::info("PlayerArmament: no player vehicle; the player has no weapons");
    return;
  }
  WeaponController& weapons = arm(car->game_object(), launchers, fire_button);
  kit.set_player_weapons(weapons.ref<WeaponController>());
}

}  // namespace rr

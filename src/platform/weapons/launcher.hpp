// A launcher: ammunition, a fire interval, running dry and reloading, and the projectile it
// fires from its object's position along its forward direction. Times are the scaled clock.
//
//   shoot(): with infinite ammunition the ammunition is set to 1 first; below 1 nothing
//     happens; otherwise it fires when more than `fire_interval` has passed since its last shot,
//     recording the time and using one unit.
//   Each frame, while not reloading and out of ammunition (infinite launchers never are): with
//     `BulletFinish` on the fire button is made non-interactable; the reload-wait start follows
//     the clock. No reload starts by itself.
//   While `reloading`: progress = (reload-wait start + reload time - now) / reload time; once now
//     reaches reload-wait start + reload time the flag clears, the reloaded sound plays and the
//     ammunition is refilled to its maximum.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/template.hpp"

namespace rr {

class WeaponController;

class Launcher : public ComponentOf<Launcher> {
 public:
  static constexpr const char* kTypeName = "Launcher";
  static void describe(TypeBuilder<Launcher>& t);

  int32_t ammo = 10;
  int32_t ammo_max = 10;
  bool infinite_ammo = false;
  float fire_interval = 0.5f;  // seconds between shots
  // Out of ammunition greys the HUD fire button.
  bool BulletFinish = true;
  bool reloading = false;
  float reload_time = 2;
  float reload_progress = 0;
  double reload_wait_start = 0;  // the time the last reload wait began (0 until first dry)
  std::string reloaded_sound;    // clip played on the launcher's AudioSource when refilled
  // Called once each time a reload gives the launcher more ammunition (the match tells the
  // player).
  std::function<void(Launcher&)> on_reloaded;
  // The fire button to grey (an object with a Button); empty: the weapon controller's.
  ObjectRef fire_button;

  // What it fires: a template with a Missile (or any object) created at the launcher.
  Template projectile;
  float spread = 0;  // degrees of random aim error (drawn from the engine's generator)
  int32_t projectiles_per_shot = 1;

  // Returns whether it fired.
  bool shoot();
  int32_t shots_fired() const { return shots_; }

  // Scene bindings.
  void Shoot() { shoot(); }
  void Reload() { reloading = true; }

  void update() override;

 private:
  void fire_projectile();
  ObjectRef button() const;

  double last_shot_ = -1e9;  // no shot yet
  int32_t shots_ = 0;
};

}  // namespace rr

/*
 * Turns fire requests into projectiles while keeping count of ammunition. shoot() decides whether
 * a shot is allowed and pays for it, then fire_projectile() creates the projectiles and marks who
 * fired them. update() handles the dry and reloading states, which share `reload_wait_start` as
 * the moment the reload is timed from.
 */
#include "platform/weapons/launcher.hpp"

#include "platform/engine/audio.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ui.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/weapons/damage_base.hpp"
#include "platform/weapons/missile.hpp"
#include "platform/weapons/weapon_controller.hpp"

namespace rr {

void Launcher::describe(TypeBuilder<Launcher>& t) {
  t.op("Shoot", &Launcher::Shoot)
      .op("Reload", &Launcher::Reload)
      .field("ammo", &Launcher::ammo)
      .field("ammo_max", &Launcher::ammo_max)
      .field("infinite_ammo", &Launcher::infinite_ammo)
      .field("fire_interval", &Launcher::fire_interval)
      .field("BulletFinish", &Launcher::BulletFinish)
      .field("reloading", &Launcher::reloading)
      .field("reload_time", &Launcher::reload_time)
      .field("reload_progress", &Launcher::reload_progress)
      .property("reload_wait_start",
                [](Launcher& l) { return Value{static_cast<float>(l.reload_wait_start)}; });
}

bool Launcher::shoot() {
  if (infinite_ammo) ammo = 1;
  if (ammo < 1) return false;
  const double now = engine().time().time;
  // The comparison is strict: with an interval of 0.5 and a shot at 10.0, a call at exactly 10.5
  // is still refused.
  if (!(now - last_shot_ > fire_interval)) return false;
  last_shot_ = now;
  ammo -= 1;
  ++shots_;
  fire_projectile();
  return true;
}

void Launcher::update() {
  const double now = engine().time().time;
  // Infinite ammunition never runs dry, even in the moment after a shot used its one unit.
  if (!reloading && ammo <= 0 && !infinite_ammo) {
    if (BulletFinish)
      if (GameObject* b = button().get())
        if (auto* button_widget = b->get_component<Button>()) button_widget->interactable = false;
    // Moves on with the clock each dry frame and stops once `reloading` is set, so the reload is
    // timed from the last dry frame.
    reload_wait_start = now;
  }
  if (reloading) {
    double due = reload_wait_start + reload_time;
    // Runs down from 1: with a start of 20 and a reload time of 2, it is 0.5 at 21. A reload time
    // of zero or less skips the division.
    reload_progress = reload_time > 0 ? static_cast<float>((due - now) / reload_time) : 0.0f;
    if (now >= due) {
      reloading = false;
      if (!reloaded_sound.empty())
        if (auto* source = get_component<AudioSource>()) source->play_one_shot(reloaded_sound);
      const int before = ammo;
      ammo = ammo_max;
      // A reload that adds nothing, as with a full launcher, stays silent here.
      if (ammo > before && on_reloaded) on_reloaded(*this);
    }
  }
}

ObjectRef Launcher::button() const {
  if (fire_button) return fire_button;
  if (auto* controller = game_object().get_component_in_parent<WeaponController>())
    return controller->fire_button;
  return {};
}

void Launcher::fire_projectile() {
  if (!projectile) return;
  GameObject& g = game_object();
  // The shooter is the body that carries the launcher (the car), or the launcher's own object.
  RigidBody* body = g.get_component_in_parent<RigidBody>();
  ObjectRef shooter = body ? body->game_object().ref() : g.ref();
  // Only the speed along the launcher's forward direction counts: a car doing 20 straight ahead
  // adds 20, while one sliding sideways or reversing adds 0 rather than slowing the missile.
  float carried = body ? std::max(0.0f, dot(body->velocity(), g.forward())) : 0.0f;
  // A count of zero or less still fires one projectile, since shoot() has already spent the
  // ammunition.
  for (int32_t i = 0; i < std::max(1, projectiles_per_shot); ++i) {
    Quat aim = g.rotation();
    // Aim error draws from the shared generator only when the launcher asks for it.
    if (spread > 0) {
      Random& r = engine().random();
      aim = aim * Quat::euler(r.range(-spread, spread), r.range(-spread, spread), 0);
    }
    ObjectRef shot = engine().instantiate(projectile, g.position(), aim);
    if (!shot) continue;
    // An owner already set by the template is kept.
    for (DamageBase* d : shot->get_components<DamageBase>())
      if (!d->owner) d->owner = shooter;
    if (auto* missile = shot->get_component<Missile>()) missile->speed += carried;
  }
}

}  // namespace rr

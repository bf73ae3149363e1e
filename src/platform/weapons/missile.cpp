/*
 * Moves a projectile on physics steps and ends it at its first valid hit or when its lifetime runs
 * out. Enabling registers a step hook with the physics world and disabling removes it. Each step
 * turns, accelerates, sweeps a ray and then moves, and both endings go through one finishing
 * method that deals the damage, places the effect and destroys the object.
 */
#include "platform/weapons/missile.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/weapons/effect.hpp"
#include "platform/weapons/explosion_damage.hpp"

namespace rr {

void Missile::describe(TypeBuilder<Missile>& t) {
  t.field("speed", &Missile::speed)
      .field("lifetime", &Missile::lifetime)
      .field("explosive", &Missile::explosive)
      .field("explosion_radius", &Missile::explosion_radius)
      .field("homing_target", &Missile::homing_target);
}

void Missile::on_enable() {
  world_ = &PhysicsWorld::of(engine());
  // The hook holds a reference that is resolved on each call, not a raw pointer, so a call after
  // the missile is gone does nothing.
  Ref<Missile> self = ref<Missile>();
  hook_ = world_->add_step_hook([self](float dt) {
    if (Missile* m = self.get()) m->fixed_step(dt);
  });
}

void Missile::on_disable() {
  if (world_) world_->remove_step_hook(hook_);
  world_ = nullptr;
  hook_ = 0;
}

void Missile::start() {
  if (!trail) return;
  ObjectRef smoke = engine().instantiate(trail, game_object().position(), game_object().rotation());
  // The trail counts a missing source as gone, so the link is set as soon as the smoke exists.
  if (smoke)
    if (auto* s = smoke->get_component<SmokeTrail>()) s->source = game_object().ref();
}

bool Missile::can_hit(const GameObject& g) const {
  if (g.pending_removal() || g.ref() == owner) return false;
  return g.tag != game_object().tag && !ignores(g.tag);
}

void Missile::fixed_step(float dt) {
  if (done_ || !world_) return;
  GameObject& g = game_object();
  if (GameObject* target = homing_target.get()) {
    Vec3 want = (target->position() - g.position()).normalized();
    Vec3 now = g.forward();
    // Rounding can push the dot product just past 1, where acos would return NaN, hence the clamp.
    float angle = std::acos(std::clamp(dot(want, now), -1.0f, 1.0f)) * kRadToDeg;
    if (angle > 1e-3f) {
      // The fraction of the remaining angle to cover: 90 degrees per second over 0.02 s is 1.8
      // degrees, or 0.04 of a 45 degree error. The cap at 1 prevents overshooting, and the
      // threshold above keeps the divisor from being zero.
      float turn = std::min(1.0f, turn_rate * dt / angle);
      g.set_rotation(slerp(g.rotation(), Quat::look_rotation(want), turn));
    }
  }
  speed += acceleration * dt;
  Vec3 dir = g.forward();
  float step = std::max(0.0f, speed * dt);
  if (step > 0) {
    // The ray covers exactly this step's travel, 1.2 units at speed 60 and 0.02 s, so thin
    // colliders are not skipped. The first acceptable entry wins, so the result depends on the
    // order of the list.
    for (const RaycastHit& hit : world_->raycast_all(g.position(), dir, step)) {
      GameObject* o = hit.object.get();
      if (!o || !can_hit(*o)) continue;
      finish(hit.point, hit.object);
      return;
    }
  }
  g.set_position(g.position() + dir * step);
  age_ += dt;
  // Expiry passes no hit object: an explosive missile still detonates here, while a plain one
  // delivers nothing.
  if (age_ >= lifetime) finish(g.position(), {});
}

void Missile::finish(const Vec3& at, ObjectRef hit) {
  // Set before anything else so that no later step can finish the missile a second time.
  done_ = true;
  if (explosive) {
    ExplosionDamage::detonate(engine(), *this, at, explosion_radius, explosion_force);
  } else if (GameObject* target = hit.get()) {
    deliver(*target, Damage);
  }
  if (explosion_effect) engine().instantiate(explosion_effect, at, game_object().rotation());
  engine().destroy(game_object().ref());
}

}  // namespace rr

// A projectile that flies straight (optionally homing on a target), sweeping its path with a ray
// each step. It hits the first collider whose tag is not ignored and differs from its own and
// delivers `Damage` there, or, when explosive, to everything within `explosion_radius` (pushing
// it away); then it leaves its explosion effect and removes itself.
#pragma once

#include "platform/engine/template.hpp"
#include "platform/weapons/damage_base.hpp"

namespace rr {

class PhysicsWorld;

class Missile : public ComponentOf<Missile, DamageBase> {
 public:
  static constexpr const char* kTypeName = "Missile";
  static void describe(TypeBuilder<Missile>& t);

  float speed = 60;
  float acceleration = 0;
  float lifetime = 4;  // seconds before it expires harmlessly (with its effect)
  bool explosive = false;
  float explosion_radius = 6;
  float explosion_force = 12;  // velocity change at the centre, fading to 0 at the radius
  Template explosion_effect;   // placed where it ends
  Template trail;              // a smoke trail made to follow it (it lingers after it)
  ObjectRef homing_target;     // empty: flies straight
  float turn_rate = 90;        // degrees per second toward the homing target

  void start() override;
  void on_enable() override;
  void on_disable() override;
  void fixed_step(float dt);

  bool exploded() const { return done_; }

 private:
  void finish(const Vec3& at, ObjectRef hit);
  bool can_hit(const GameObject& g) const;
  int hook_ = 0;
  PhysicsWorld* world_ = nullptr;  // a service; set while enabled
  float age_ = 0;
  bool done_ = false;
};

}  // namespace rr

/*
 * Forwards velocities and forces to the Bullet body while the component is in a world. Without
 * one, the velocity accessors use the pending fields and forces are dropped. Enabling stores the
 * world and registers the body, and disabling undoes both, so each call looks the Bullet body up
 * afresh instead of keeping a pointer.
 */
#include "platform/physics/rigid_body.hpp"

#include "platform/engine/engine.hpp"
#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/world_entry.hpp"

namespace rr {

// A friend of RigidBody, so the file-local helper below can reach the private world pointer. The
// lookup applies pending registrations first, so a body enabled since the last step can be found.
struct RigidBodyAccess {
  static btRigidBody* simulated(const RigidBody& b) {
    if (!b.world_) return nullptr;
    auto* state = b.world_->body_state(b);
    return state ? state->rigid : nullptr;
  }
};

namespace {
btRigidBody* simulated(const RigidBody& b) {
  return RigidBodyAccess::simulated(b);
}
}  // namespace

void RigidBody::describe(TypeBuilder<RigidBody>& t) {
  t.field("mass", &RigidBody::mass)
      .field("is_kinematic", &RigidBody::is_kinematic)
      .field("use_gravity", &RigidBody::use_gravity)
      .property("speed", [](RigidBody& b) { return Value{b.speed()}; });
}

Vec3 RigidBody::velocity() const {
  if (btRigidBody* r = simulated(*this)) return from_bt(r->getLinearVelocity());
  return pending_velocity_;
}

void RigidBody::set_velocity(const Vec3& v) {
  if (btRigidBody* r = simulated(*this)) {
    // On a simulated kinematic body the call is ignored, and nothing is kept for later either.
    if (!is_kinematic) r->setLinearVelocity(to_bt(v));
    return;
  }
  pending_velocity_ = v;
}

Vec3 RigidBody::angular_velocity() const {
  if (btRigidBody* r = simulated(*this)) return from_bt(r->getAngularVelocity());
  return pending_angular_velocity_;
}

void RigidBody::set_angular_velocity(const Vec3& w) {
  if (btRigidBody* r = simulated(*this)) {
    if (!is_kinematic) r->setAngularVelocity(to_bt(w));
    return;
  }
  pending_angular_velocity_ = w;
}

Vec3 RigidBody::velocity_before_step() const {
  if (!world_) return pending_velocity_;
  auto* state = world_->body_state(*this);
  return state ? from_bt(state->velocity_before) : pending_velocity_;
}

Vec3 RigidBody::point_velocity(const Vec3& world_point) const {
  // Bullet wants the offset from the centre of mass in world axes, not the object's origin, and
  // adds the spin's share to the linear velocity.
  if (btRigidBody* r = simulated(*this))
    return from_bt(r->getVelocityInLocalPoint(to_bt(world_point) - r->getCenterOfMassPosition()));
  return pending_velocity_;
}

void RigidBody::add_force(const Vec3& f, ForceMode mode) {
  btRigidBody* r = simulated(*this);
  if (!r || is_kinematic) return;
  // Bullet keeps the inverse mass, 0 for an immovable body, where m = 0 turns the mass-independent
  // modes into no push. With mass 2, an acceleration of 10 becomes a force of 20, which Bullet
  // divides back to 10.
  float m = r->getInvMass() > 0 ? 1.0f / r->getInvMass() : 0.0f;
  switch (mode) {
    case ForceMode::Force:
      r->applyCentralForce(to_bt(f));
      break;
    case ForceMode::Acceleration:
      r->applyCentralForce(to_bt(f * m));
      break;
    case ForceMode::Impulse:
      r->applyCentralImpulse(to_bt(f));
      break;
    case ForceMode::VelocityChange:
      r->applyCentralImpulse(to_bt(f * m));
      break;
  }
}

void RigidBody::add_force_at_position(const Vec3& f, const Vec3& world_point, ForceMode mode) {
  btRigidBody* r = simulated(*this);
  if (!r || is_kinematic) return;
  float m = r->getInvMass() > 0 ? 1.0f / r->getInvMass() : 0.0f;
  // The lever arm from the centre of mass: a push whose line misses that centre also spins the
  // body.
  btVector3 rel = to_bt(world_point) - r->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force:
      r->applyForce(to_bt(f), rel);
      break;
    case ForceMode::Acceleration:
      r->applyForce(to_bt(f * m), rel);
      break;
    case ForceMode::Impulse:
      r->applyImpulse(to_bt(f), rel);
      break;
    case ForceMode::VelocityChange:
      r->applyImpulse(to_bt(f * m), rel);
      break;
  }
}

void RigidBody::add_explosion_force(float force, const Vec3& center, float radius, ForceMode mode) {
  btRigidBody* r = simulated(*this);
  // Written as a negation so a NaN radius is refused along with zero and negative ones, before the
  // division by radius below.
  if (!r || is_kinematic || !(radius > 0)) return;
  Vec3 from_center = from_bt(r->getCenterOfMassPosition()) - center;
  float d = from_center.length();
  if (d >= radius) return;
  // At the very centre there is no direction to normalise, so the push goes straight up.
  Vec3 dir = d > 1e-4f ? from_center / d : Vec3::up();
  // A little lift, as blasts throw things up as well as away.
  dir = (dir + Vec3::up() * 0.4f).normalized();
  // Linear falloff: force 100, radius 10 and distance 4 give 60. The lift only tilts the
  // direction, as it was normalised again.
  add_force(dir * (force * (1.0f - d / radius)), mode);
}

void RigidBody::on_enable() {
  world_ = &PhysicsWorld::of(engine());
  world_->add_body(*this);
}

void RigidBody::on_disable() {
  if (world_) world_->remove_body(*this);
  world_ = nullptr;
}

}  // namespace rr

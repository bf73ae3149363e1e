#include "platform/physics/rigid_body.hpp"

#include "platform/physics/physics_world.hpp"

namespace rr {

void RigidBody::describe(TypeBuilder<RigidBody>& t) {
  t.field("mass", &RigidBody::mass).field("is_kinematic", &RigidBody::is_kinematic);
}
Vec3 RigidBody::velocity() const {
  return pending_velocity_;
}
void RigidBody::set_velocity(const Vec3& v) {
  pending_velocity_ = v;
}
Vec3 RigidBody::angular_velocity() const {
  return pending_angular_velocity_;
}
void RigidBody::set_angular_velocity(const Vec3& w) {
  pending_angular_velocity_ = w;
}
Vec3 RigidBody::point_velocity(const Vec3&) const {
  return pending_velocity_;
}
void RigidBody::add_force(const Vec3&, ForceMode) {}
void RigidBody::add_force_at_position(const Vec3&, const Vec3&, ForceMode) {}
void RigidBody::add_torque(const Vec3&, ForceMode) {}
void RigidBody::add_explosion_force(float, const Vec3&, float, ForceMode) {}
void RigidBody::wake_up() {}
void RigidBody::on_enable() {
  PhysicsWorld::of(engine()).add_body(*this);
}
void RigidBody::on_disable() {
  if (auto* w = engine().find_service<PhysicsWorld>()) w->remove_body(*this);
}

}  // namespace rr

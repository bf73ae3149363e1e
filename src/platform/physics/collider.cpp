/*
 * Enabling a collider queues it with the physics world; disabling withdraws it.
 */
#include "platform/physics/collider.hpp"

#include "platform/physics/physics_world.hpp"

namespace rr {

void Collider::on_enable() {
  PhysicsWorld::of(engine()).add_collider(*this);
}
void Collider::on_disable() {
  // Does nothing without a world.
  if (auto* w = engine().find_service<PhysicsWorld>()) w->remove_collider(*this);
}

}  // namespace rr

#include "platform/physics/physics_world.hpp"

#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"

namespace rr {

struct PhysicsWorld::Impl {
  Vec3 gravity{0, -9.81f, 0};
  uint32_t masks[32];
};

struct PhysicsWorld::BodyState {};

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
  for (auto& m : impl_->masks) m = kAllLayers;
  system_id_ = engine_.add_system(Stage::Physics, [this](Engine& e) { frame_step(e); });
}
PhysicsWorld::~PhysicsWorld() {
  engine_.remove_system(system_id_);
}

Vec3 PhysicsWorld::gravity() const {
  return impl_->gravity;
}
void PhysicsWorld::set_gravity(const Vec3& g) {
  impl_->gravity = g;
}
void PhysicsWorld::set_layers_collide(int a, int b, bool collide) {
  if (!layer_bit(a) || !layer_bit(b)) return;
  if (collide) {
    impl_->masks[a] |= layer_bit(b);
    impl_->masks[b] |= layer_bit(a);
  } else {
    impl_->masks[a] &= ~layer_bit(b);
    impl_->masks[b] &= ~layer_bit(a);
  }
}
bool PhysicsWorld::layers_collide(int a, int b) const {
  return layer_bit(a) && layer_bit(b) && (impl_->masks[a] & layer_bit(b));
}
std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3&, const Vec3&, float,
                                                const QueryFilter&) {
  return std::nullopt;
}
std::vector<RaycastHit> PhysicsWorld::raycast_all(const Vec3&, const Vec3&, float,
                                                  const QueryFilter&) {
  return {};
}
std::vector<ObjectRef> PhysicsWorld::overlap_sphere(const Vec3&, float, const QueryFilter&) {
  return {};
}
int PhysicsWorld::add_step_hook(std::function<void(float)>) {
  return 0;
}
void PhysicsWorld::remove_step_hook(int) {}
void PhysicsWorld::step(float) {
  ++step_count_;
}
void PhysicsWorld::rebuild(ObjectRef) {}
size_t PhysicsWorld::body_count() const {
  return 0;
}
void PhysicsWorld::on_scene_unloaded() {}
void PhysicsWorld::add_body(RigidBody&) {}
void PhysicsWorld::remove_body(RigidBody&) {}
void PhysicsWorld::add_collider(Collider&) {}
void PhysicsWorld::remove_collider(Collider&) {}
PhysicsWorld::BodyState* PhysicsWorld::body_state(uint32_t) {
  return nullptr;
}
void PhysicsWorld::frame_step(Engine& e) {
  accumulator_ += e.time().delta;
  int n = 0;
  while (accumulator_ >= e.time().fixed_delta && n < max_steps_per_frame_) {
    accumulator_ -= e.time().fixed_delta;
    step(e.time().fixed_delta);
    ++n;
  }
}

}  // namespace rr

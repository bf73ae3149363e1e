// A small world for the physics tests: an engine, a ground slab and helpers to place bodies.
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/sphere_collider.hpp"

namespace rr::testing {

class PhysicsFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  PhysicsWorld& world() { return PhysicsWorld::of(engine); }

  // The slab is 1 thick and centred at y = -0.5, which puts its top face at y = 0. Heights in
  // tests are then heights above the ground. The default gives a slab 400 wide.
  ObjectRef add_ground(float half_size = 200) {
    ObjectRef g = engine.create_object("ground");
    g->set_position({0, -0.5f, 0});
    g->add_component<BoxCollider>().size = {half_size * 2, 1, half_size * 2};
    g->tag = "Ground";
    return g;
  }
  ObjectRef add_box(const Vec3& at, const Vec3& size, std::string tag = "Untagged") {
    ObjectRef b = engine.create_object("box");
    b->set_position(at);
    b->add_component<BoxCollider>().size = size;
    b->tag = std::move(tag);
    return b;
  }
  ObjectRef add_ball(const Vec3& at, float radius, float mass, bool gravity = true) {
    ObjectRef b = engine.create_object("ball");
    b->set_position(at);
    b->add_component<SphereCollider>().radius = radius;
    auto& body = b->add_component<RigidBody>();
    body.mass = mass;
    body.use_gravity = gravity;
    // Without damping, speed and spin change only through gravity, contacts and what a test
    // applies, so results can be compared with plain formulas.
    body.linear_damping = 0;
    body.angular_damping = 0;
    return b;
  }
  void run(float seconds) {
    engine.flush_creation();
    // Rounds to the nearest frame. Half a second gives 30 even if the float division lands just
    // under it, where cutting off would give 29. Less than half a frame runs none.
    int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) engine.frame(kFrame);
  }

  Engine engine;
};

}  // namespace rr::testing

#include "match/rotate_axis.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "support/match_test_scene.hpp"

namespace rr {
namespace {

// Puts its object back to no rotation in every ordinary per-frame step.
class Straighten : public ComponentOf<Straighten> {
 public:
  static constexpr const char* kTypeName = "Straighten";
  void update() override { game_object().set_local_rotation(Quat::identity()); }
};

TEST(RotateAxis, TurnsAboutItsOwnAxesAfterTheOrdinarySteps) {
  Engine engine;
  ObjectRef o = engine.create_object("Spinner");
  // Added after Straighten: a per-frame spin would be wiped out by it; a late one is not.
  o->add_component<Straighten>();
  o->add_component<rotate>().axis = {0, 90, 0};
  engine.flush_creation();
  engine.frame(testing::kFrame);
  engine.frame(testing::kFrame);
  float expected = 90.0f * testing::kFrame;
  EXPECT_NEAR(angle_between(o->local_rotation(), Quat::identity()), expected, 1e-3f);
  EXPECT_NEAR(o->local_euler_angles().y, expected, 1e-3f);
}

TEST(RotateAxis, UsesTheObjectsOwnAxesNotTheWorlds) {
  Engine engine;
  ObjectRef o = engine.create_object("Spinner");
  o->set_euler_angles({0, 0, 90});  // rolled onto its side: its own y is the world's -x
  o->add_component<rotate>().axis = {0, 90, 0};
  engine.flush_creation();
  testing::run_seconds(engine, 1.0f);
  // Spinning about its own y leaves that axis where it was.
  EXPECT_NEAR(dot(o->up(), Vec3{-1, 0, 0}), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace rr

#include "match/rotate.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "support/match_test_scene.hpp"

namespace rr {
namespace {

TEST(Rotate, SpinsAboutTheWorldVerticalKeepingItsTilt) {
  Engine engine;
  ObjectRef o = engine.create_object("Spinner");
  o->set_euler_angles({10, 0, 0});
  o->add_component<Rotate>();
  engine.flush_creation();
  double begin = engine.time().time;
  testing::run_seconds(engine, 0.5f);
  // The start step remembers the angles and the first frame already spins.
  double spun = engine.time().time - begin;
  Vec3 e = o->euler_angles();
  EXPECT_NEAR(e.x, 10.0f, 1e-3f);
  EXPECT_NEAR(e.z, 0.0f, 1e-3f);
  EXPECT_NEAR(e.y, spun * Rotate::kDegreesPerSecond, 1e-2f);
  // The tilted axis stays tilted: the object's up leans 10 degrees off the world vertical.
  EXPECT_NEAR(dot(o->up(), Vec3::up()), std::cos(10.0f * kDegToRad), 1e-4f);
}

}  // namespace
}  // namespace rr

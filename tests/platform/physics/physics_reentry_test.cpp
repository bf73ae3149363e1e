// The physics step refuses to run inside itself: a step hook that steps the world again trips the
// assert with its message (abort in checked builds) and, where asserts only log, the inner step
// does nothing and the outer one finishes.
#include <gtest/gtest.h>

#include <string>

#include "physics_fixture.hpp"
#include "platform/engine/assert.hpp"
#include "platform/engine/log.hpp"

namespace rr {
namespace {

class PhysicsReentry : public testing::PhysicsFixture {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    saved_ = assert_mode();
  }
  void TearDown() override { set_assert_mode(saved_); }
  AssertMode saved_ = AssertMode::Abort;
};

TEST_F(PhysicsReentry, a_step_inside_a_step_is_refused_and_survived) {
  set_assert_mode(AssertMode::LogOnce);
  Log::set_stderr(false);
  LogCapture log;
  add_ground();
  int inner = 0;
  world().add_step_hook([&](float dt) {
    ++inner;
    world().step(dt);
  });
  const uint64_t before = world().step_count();
  world().step(kFrame);
  Log::set_stderr(true);
  EXPECT_EQ(inner, 1) << "the inner step ran no hook";
  EXPECT_EQ(world().step_count(), before + 1) << "only the outer step counted";
  bool said = false;
  for (const std::string& l : log.lines())
    said = said || l.find("the physics step was entered again from inside itself") != l.npos;
  EXPECT_TRUE(said);
  world().step(kFrame);
  EXPECT_EQ(world().step_count(), before + 2) << "the world steps on afterwards";
}

TEST_F(PhysicsReentry, checked_builds_stop_at_the_reentry) {
  set_assert_mode(AssertMode::Abort);
  EXPECT_DEATH(
      {
        world().add_step_hook([&](float dt) { world().step(dt); });
        world().step(kFrame);
      },
      "the physics step was entered again from inside itself");
}

}  // namespace
}  // namespace rr

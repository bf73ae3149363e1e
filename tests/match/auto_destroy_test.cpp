/*
 * Checks the fixed removal delay of AutoDestroy by stepping engine time to just before and just
 * after the five-second mark.
 */
#include "match/auto_destroy.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "support/match_test_scene.hpp"

namespace rr {
namespace {

using testing::run_seconds;

TEST(AutoDestroy, RemovesFiveSecondsAfterTheFirstActivation) {
  Engine engine;
  ObjectRef o = engine.create_object("Flash");
  o->add_component<AutoDestroy>();
  engine.flush_creation();
  run_seconds(engine, 2.0f);
  o->set_active(false);
  run_seconds(engine, 1.0f);
  o->set_active(true);  // schedules a second removal, at 8 s
  // 2 + 1 + 1.9 gives 4.9 s; the next 0.2 s crosses 5 s, so inactive time counts too.
  run_seconds(engine, 1.9f);
  EXPECT_TRUE(o);
  run_seconds(engine, 0.2f);
  EXPECT_FALSE(o);
}

TEST(AutoDestroy, WaitsOnTheScaledClock) {
  Engine engine;
  ObjectRef o = engine.create_object("Flash");
  o->add_component<AutoDestroy>().destroyTime = 1;  // the delay stays 5 s whatever it says
  engine.flush_creation();
  run_seconds(engine, 4.0f);
  // Frozen time adds nothing: 4 + 1.1 = 5.1 scaled seconds reach the delay.
  engine.set_time_scale(0);
  run_seconds(engine, 3.0f);
  EXPECT_TRUE(o);
  engine.set_time_scale(1);
  run_seconds(engine, 1.1f);
  EXPECT_FALSE(o);
}

}  // namespace
}  // namespace rr

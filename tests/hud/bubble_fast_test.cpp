/*
 * Checks that the button pulse runs between full and 0.98 of the button's own scale, even with
 * game time stopped, and leaves no tween behind once disabled.
 */
#include "hud/bubble_fast.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/tween/tween_kit.hpp"
#include "support/match_test_scene.hpp"

namespace rr {
namespace {

using testing::kFrame;

TEST(BubbleFast, PulsesWhileFrozenAndStopsWhenDisabled) {
  Engine engine;
  ObjectRef button = engine.create_object("Next");
  button->set_local_scale({2, 2, 2});
  auto& pulse = button->add_component<BubbleFast>();
  engine.flush_creation();
  // With time stopped, the pulse can move only if it ignores the time scale.
  engine.set_time_scale(0);
  float smallest = 2, largest = 0;
  for (int i = 0; i < 48; ++i) {  // two whole pulses
    engine.frame(kFrame);
    smallest = std::min(smallest, button->local_scale().x);
    largest = std::max(largest, button->local_scale().x);
  }
  EXPECT_NEAR(smallest, 2 * 0.98f, 1e-3f);
  EXPECT_NEAR(largest, 2.0f, 1e-3f);
  EXPECT_NE(pulse.id1, 0);
  EXPECT_NE(pulse.id2, 0);

  pulse.set_enabled(false);
  EXPECT_EQ(TweenKit::of(engine).count(), 0u);
  // Read after disabling, so the frames below show that nothing moves the button any more.
  const Vec3 held = button->local_scale();
  for (int i = 0; i < 30; ++i) engine.frame(kFrame);
  EXPECT_EQ(button->local_scale(), held);
}

}  // namespace
}  // namespace rr

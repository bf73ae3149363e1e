/*
 * Checks the easing curves as plain functions and then the tweens that use them on a UI object.
 * Tweens are started through the kit with a target, a duration and options, and progress only as
 * frames run on the engine. The tests read the target's values, the completion callback and the
 * kit's count of tweens. Time scale, delay, cancelling and a destroyed target are covered as well.
 */
#include "platform/tween/tween_kit.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/ui.hpp"
#include "platform/tween/easing.hpp"

namespace rr {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Runs whole frames until the time is covered, so it rounds up: 0.22 s takes 14 frames, as 13
// reach only 0.217 s.
void run(Engine& e, float seconds) {
  for (float t = 0; t < seconds; t += kDt) e.frame(kDt);
}

struct EaseCase {
  Ease ease;
  const char* name;
  bool overshoots;  // passes beyond 1 on the way
};

const EaseCase kEases[] = {
    {Ease::Default, "default", false},       {Ease::Linear, "linear", false},
    {Ease::ElasticOut, "elastic out", true}, {Ease::Spring, "spring", true},
    {Ease::SineInOut, "sine in-out", false}, {Ease::QuadOut, "quad out", false},
};

// Exact equality at 1 matters because tweens must land on their end value without rounding error;
// inputs outside 0 to 1 give the end values.
TEST(Easing, EveryCurveStartsAtZeroEndsExactlyAtOneAndClamps) {
  for (const auto& c : kEases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(ease(c.ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_EQ(ease(c.ease, 1.0f), 1.0f);
    EXPECT_EQ(ease(c.ease, 1.5f), 1.0f);
    EXPECT_NEAR(ease(c.ease, -0.5f), 0.0f, 1e-6f);
    float highest = 0;
    // Samples 101 points, ends included, to find the peak of the curve.
    for (int i = 0; i <= 100; ++i) highest = std::max(highest, ease(c.ease, i / 100.0f));
    // The margin of 1e-4 keeps rounding just above 1 from counting as an overshoot.
    EXPECT_EQ(highest > 1.0f + 1e-4f, c.overshoots);
  }
  EXPECT_NEAR(ease(Ease::SineInOut, 0.5f), 0.5f, 1e-6f);
  EXPECT_NEAR(ease(Ease::Linear, 0.25f), 0.25f, 1e-6f);
  EXPECT_GT(ease(Ease::Default, 0.5f), 0.5f) << "the default eases out: ahead of the line";
}

// Holds one engine with a panel to animate. The raw component pointers belong to the current
// target and are valid only until it is destroyed; SetUp points them at a new one.
class TweenKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    target = engine.create_object("panel");
    rect = &target->add_component<RectTransform>();
    image = &target->add_component<Image>();
    engine.flush_creation();
  }
  Engine engine;
  // Declared after the engine because it is initialised from it, and members are built in order of
  // declaration.
  TweenKit& kit = TweenKit::of(engine);
  ObjectRef target;
  RectTransform* rect = nullptr;
  Image* image = nullptr;
};

// One kind of tween: how to start it with given options, and an exact test for its final state.
struct TweenCase {
  const char* name;
  std::function<TweenId(TweenKit&, ObjectRef, TweenOptions)> start;
  std::function<bool(const GameObject&)> at_end;
};

// Runs 5 kinds of tween with 6 curves, 30 combinations. The end states are compared with ==, so
// coming close is not enough.
TEST_F(TweenKitTest, EveryTweenLandsExactlyOnItsEndValueWithEveryEasing) {
  const Vec3 to{120, -40, 0};
  const TweenCase cases[] = {
      {"anchored move",
       [&](TweenKit& k, ObjectRef o, TweenOptions opt) {
         return k.move_anchored(o, to, 0.5f, opt);
       },
       [&](const GameObject& g) {
         return g.get_component<RectTransform>()->anchored_position == to;
       }},
      {"fade",
       [](TweenKit& k, ObjectRef o, TweenOptions opt) { return k.fade(o, 0.25f, 0.5f, opt); },
       [](const GameObject& g) { return g.get_component<Image>()->color.a == 0.25f; }},
      {"scale",
       [&](TweenKit& k, ObjectRef o, TweenOptions opt) {
         return k.scale(o, {2, 3, 4}, 0.5f, opt);
       },
       [](const GameObject& g) {
         return g.local_scale() == Vec3{2, 3, 4};
       }},
      {"punch returns to the start",
       [](TweenKit& k, ObjectRef o, TweenOptions opt) {
         return k.punch_scale(o, {0.5f, 0.5f, 0.5f}, 0.5f, 10, opt);
       },
       [](const GameObject& g) { return g.local_scale() == Vec3::one(); }},
      {"world move",
       [&](TweenKit& k, ObjectRef o, TweenOptions opt) { return k.move(o, to, 0.5f, opt); },
       [&](const GameObject& g) { return g.position() == to; }},
  };
  for (const auto& c : cases) {
    for (const auto& e : kEases) {
      SCOPED_TRACE(std::string(c.name) + " / " + e.name);
      // Called again by hand to give each combination a fresh target with untouched scale,
      // position and colour.
      SetUp();
      int completed = 0;
      TweenOptions opt;
      opt.ease = e.ease;
      opt.on_complete = [&] { ++completed; };
      TweenId id = c.start(kit, target, opt);
      EXPECT_TRUE(kit.running(id));
      run(engine, 0.22f);  // 14 frames: off the punch's zero crossings
      EXPECT_FALSE(c.at_end(*target)) << "not there half-way";
      // Together with the first part this passes the duration of 0.5 s.
      run(engine, 0.35f);
      EXPECT_TRUE(c.at_end(*target));
      EXPECT_FALSE(kit.running(id));
      // Keeps going after the end, so a callback that fired again would be counted.
      run(engine, 0.5f);
      EXPECT_EQ(completed, 1) << "the completion callback runs once";
      engine.destroy_immediate(target);
    }
  }
}

// Two tweens of equal length run side by side at time scale 0, one on unscaled time and one on
// scaled time.
TEST_F(TweenKitTest, IgnoringTheTimeScaleRunsWhileTheGameIsFrozen) {
  engine.set_time_scale(0);
  bool free_done = false, scaled_done = false;
  TweenOptions free;
  free.ignore_time_scale = true;
  free.on_complete = [&] { free_done = true; };
  TweenOptions scaled;
  scaled.on_complete = [&] { scaled_done = true; };
  kit.move_anchored(target, {100, 0, 0}, 0.5f, free);
  ObjectRef other = engine.create_object("other");
  kit.scale(other, {2, 2, 2}, 0.5f, scaled);
  run(engine, 1.0f);
  EXPECT_TRUE(free_done);
  EXPECT_EQ(rect->anchored_position, (Vec3{100, 0, 0}));
  EXPECT_FALSE(scaled_done);
  EXPECT_EQ(other->local_scale(), Vec3::one()) << "a scaled tween stands still at time scale 0";
  engine.set_time_scale(1);
  // The scaled tween made no progress during the freeze, so it needs its full 0.5 s now.
  run(engine, 0.6f);
  EXPECT_TRUE(scaled_done);
}

// With a delay of 0.5 s and a fade of 0.25 s the tween ends at 0.75 s: at 0.4 s nothing has
// changed, at 0.9 s it is done. The scale of 0 shows that the delay ignores it too.
TEST_F(TweenKitTest, DelayCountsOnTheTweensOwnClock) {
  engine.set_time_scale(0);
  TweenOptions opt;
  opt.ignore_time_scale = true;
  opt.delay = 0.5f;
  kit.fade(target, 0.0f, 0.25f, opt);
  run(engine, 0.4f);
  EXPECT_EQ(image->color.a, 1.0f) << "still waiting";
  run(engine, 0.5f);
  EXPECT_EQ(image->color.a, 0.0f);
}

// One tween is cancelled part-way, the other loses its target. They share the options, so a single
// counter catches a callback from either.
TEST_F(TweenKitTest, CancelledOrOrphanedTweensEndSilently) {
  int completed = 0;
  TweenOptions opt;
  opt.on_complete = [&] { ++completed; };
  TweenId cancelled = kit.move_anchored(target, {50, 0, 0}, 0.5f, opt);
  run(engine, 0.1f);
  kit.cancel(cancelled);
  // Cancelling leaves the value where it was, neither going back nor jumping to the end.
  Vec3 stopped_at = rect->anchored_position;
  ObjectRef doomed = engine.create_object("doomed");
  kit.scale(doomed, {3, 3, 3}, 0.5f, opt);
  run(engine, 0.1f);
  engine.destroy(doomed);
  run(engine, 1.0f);
  EXPECT_EQ(rect->anchored_position, stopped_at);
  EXPECT_EQ(completed, 0);
  // Both have to be dropped from the kit as well, not just stop moving.
  EXPECT_EQ(kit.count(), 0u);
}

}  // namespace
}  // namespace rr

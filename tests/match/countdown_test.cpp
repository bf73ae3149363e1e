/*
 * Checks the match clock from its start value through display, pause and expiry. Enabling the
 * timer loads the mission time, so the match scene has to exist before make_clock runs. From then
 * on the timer counts scaled time down and writes the remainder to a text on another object. At
 * zero it hides its own object, and the failed panel follows a second later.
 */
#include "match/countdown.hpp"

#include <gtest/gtest.h>

#include "support/match_test_scene.hpp"

namespace rr {
namespace {

using testing::build_match;
using testing::kFrame;
using testing::run_seconds;

struct Clock {
  Ref<Countdown> timer;
  Ref<Text> text;
};

// The timer on its own object, the clock text on another, enabled after the match manager.
Clock make_clock(Engine& engine) {
  Clock c;
  c.text = testing::make_text(engine, "ClockText");
  ObjectRef o = engine.create_object("Timer");
  auto& timer = o->add_component<Countdown>();
  timer.text = c.text;
  c.timer = timer.ref<Countdown>();
  // Creation enables the timer here, which starts it from the mission time; the text must be
  // assigned by then.
  engine.flush_creation();
  return c;
}

struct Shown {
  float from;
  const char* text;
};

class TimerDisplay : public ::testing::TestWithParam<Shown> {
 protected:
  Engine engine;
};

TEST_P(TimerDisplay, ShowsMinutesAndRoundedSeconds) {
  build_match(engine);
  Clock c = make_clock(engine);
  c.timer->startTimer(GetParam().from);
  EXPECT_EQ(c.text->text, GetParam().text);
}

// Minutes are whole and only the seconds are rounded: 89.5 leaves 29.5 after one minute and shows
// 1:30, while 89.49 shows 1:29. Rounding never carries into the minutes, so 59.7 shows 0:59 and
// not 0:60 or 1:00.
INSTANTIATE_TEST_SUITE_P(Cases, TimerDisplay,
                         ::testing::Values(Shown{90, "TIME : 1:30"}, Shown{89.5f, "TIME : 1:30"},
                                           Shown{89.49f, "TIME : 1:29"},
                                           Shown{59.7f, "TIME : 0:59"}, Shown{600, "TIME : 10:00"},
                                           Shown{0.4f, "TIME : 0:00"},
                                           Shown{65.2f, "TIME : 1:05"}));

class CountdownTest : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(CountdownTest, StartsFromTheMissionTimeWhenEnabled) {
  build_match(engine, [](GameManager_687& gm) { gm.missiondata = testing::missions(0, 3, 45); });
  Clock c = make_clock(engine);
  EXPECT_FALSE(c.timer->stop);
  EXPECT_EQ(c.text->text, "TIME : 0:45");
  run_seconds(engine, 1.0f);
  EXPECT_NEAR(c.timer->timeLeft, 44.0f, 0.05f);
}

TEST_F(CountdownTest, ExpiryHidesTheTimerKeepsTheTextAndFailsOneSecondLater) {
  auto scene =
      build_match(engine, [](GameManager_687& gm) { gm.missiondata = testing::missions(0, 3, 2); });
  Clock c = make_clock(engine);
  run_seconds(engine, 2.1f);
  EXPECT_TRUE(c.timer->stop);
  EXPECT_FALSE(c.timer->game_object().active_self());
  EXPECT_EQ(c.timer->minutes, 0.0f);
  EXPECT_EQ(c.timer->seconds, 0.0f);
  // The text survives because it sits on its own object, not on the timer's hidden one.
  EXPECT_EQ(c.text->text, "TIME : 0:00");
  EXPECT_FALSE(scene.fail_store->active_self());
  run_seconds(engine, 1.1f);
  EXPECT_TRUE(scene.fail_store->active_self());
}

TEST_F(CountdownTest, StandsStillWhilePaused) {
  auto scene = build_match(engine);
  Clock c = make_clock(engine);
  // The HUD's start sets the time scale to 1, so it has to run before the pause or it would undo
  // it.
  engine.frame(kFrame);
  scene.ui().pauseFunction();
  float before = c.timer->timeLeft;
  std::string shown = c.text->text;
  run_seconds(engine, 5);
  EXPECT_EQ(c.timer->timeLeft, before);
  EXPECT_EQ(c.text->text, shown);
  scene.ui().ResumeFun();
  run_seconds(engine, 1);
  EXPECT_NEAR(c.timer->timeLeft, before - 1, 0.05f);
}

TEST_F(CountdownTest, AddTimeGivesTenSeconds) {
  build_match(engine);
  Clock c = make_clock(engine);
  c.timer->timeLeft = 3;
  c.timer->AddTime();
  EXPECT_EQ(c.timer->timeLeft, 13.0f);
}

TEST_F(CountdownTest, ReEnablingStartsAgainFromTheMissionTime) {
  build_match(engine, [](GameManager_687& gm) { gm.missiondata = testing::missions(0, 3, 30); });
  Clock c = make_clock(engine);
  run_seconds(engine, 5);
  c.timer->game_object().set_active(false);
  c.timer->game_object().set_active(true);
  // Without the restart about 25 s would be left.
  EXPECT_NEAR(c.timer->timeLeft, 30.0f, 0.05f);
  run_seconds(engine, 0.5f);
  // About half a second has gone, and rounding still shows the full 30.
  EXPECT_EQ(c.text->text, "TIME : 0:30");
}

}  // namespace
}  // namespace rr

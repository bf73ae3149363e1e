/*
 * Checks the dialog that ends a lost match: it freezes and silences the game and clears the
 * counters like a win, but pays and unlocks nothing, and its Next has no effect.
 */
#include "hud/level_failed_dialog_687.hpp"

#include <gtest/gtest.h>

#include "support/match_test_scene.hpp"
#include "support/recording_mediation.hpp"

namespace rr {
namespace {

using testing::build_match;
using testing::kFrame;
using testing::run_seconds;

class FailedDialogTest : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(FailedDialogTest, NeverPaysNorUnlocks) {
  for (int level : {0, 4, 9}) {
    // A separate engine for each level keeps preferences and scene from carrying over.
    Engine e;
    e.prefs().set_int("Level", level);
    e.prefs().set_int("UnlockedLevel", level);
    e.prefs().set_int("TotalEarning", 300);
    auto scene = build_match(e);
    e.frame(kFrame);
    CustomGameManager::Instance().checkPoints = 4;
    CustomGameManager::Instance().destroyedCars = 2;
    scene.gm().FailedDialog();
    EXPECT_EQ(e.prefs().get_int("TotalEarning"), 300);
    EXPECT_EQ(e.prefs().get_int("UnlockedLevel"), level);
    // The dollar sign follows the number here, while the complete dialog puts it in front.
    EXPECT_EQ(scene.failed->rewardText->text, "REWARD : 0$");
    EXPECT_EQ(scene.failed->checkPointsText->text, "CHECKPOINTS : 4");
    EXPECT_EQ(scene.failed->destroyedCarsText->text, "DESTROYED CARS : 2");
    EXPECT_EQ(CustomGameManager::Instance().checkPoints, 0);
    EXPECT_EQ(CustomGameManager::Instance().destroyedCars, 0);
    EXPECT_EQ(e.time_scale(), 0.0f);
    EXPECT_EQ(e.audio().global_volume(), 0.0f);
  }
}

TEST_F(FailedDialogTest, NextDoesNothingAndRestartReloadsAtThree) {
  engine.scene_list().add("GamePlay_687", [](Engine& e) { e.create_object("match"); });
  engine.load_scene("GamePlay_687");
  auto ads = testing::add_recording_mediation(engine);
  auto scene = build_match(engine);
  engine.frame(kFrame);
  scene.gm().FailedDialog();
  scene.failed->Next();
  EXPECT_EQ(engine.time_scale(), 0.0f) << "Next starts no break";
  scene.failed->ReStart();
  const double pressed = engine.time().time;
  run_seconds(engine, 2.9f);
  // Restart loads a scene of the same name, so the name can't show the change; the manager's
  // handle turning empty does.
  ASSERT_TRUE(scene.manager) << "still the same scene";
  EXPECT_NEAR(ads->first("ShowInterstitial") - pressed, 1.5, 0.02);
  run_seconds(engine, 0.2f);
  EXPECT_FALSE(scene.manager) << "the scene was reloaded";
  EXPECT_EQ(engine.audio().global_volume(), 1.0f);
  // The last call is taken because the match's start step also requests an interstitial.
  EXPECT_GE(ads->last("LoadInterstitial"), pressed + 2.9);
  EXPECT_GE(ads->last(testing::shown_at("ShowSmallBanner", SdkBannerPosition::Top)), pressed + 2.9);
}

TEST_F(FailedDialogTest, PressingTwiceSchedulesTwice) {
  auto scene = build_match(engine);
  engine.frame(kFrame);
  scene.gm().FailedDialog();
  const size_t before = engine.pending_timed_calls();
  scene.failed->GoHome();
  scene.failed->GoHome();
  // Each press schedules two timed calls and a second press doesn't replace the first: 2 presses,
  // 4 calls.
  EXPECT_EQ(engine.pending_timed_calls(), before + 4);
}

}  // namespace
}  // namespace rr

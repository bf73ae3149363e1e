/*
 * Checks the dialog that ends a won match: showing it pays the reward, raises the unlock, freezes
 * time, silences the sound and clears the match counters, and its buttons leave after a break with
 * an ad. A match is built and run for one frame before the dialog opens, so the start steps are
 * over. In the break the interstitial comes at 1.5 seconds and the scene change at 3; the tests
 * stop at 2.9 and 3.1 to see both sides.
 */
#include "hud/level_complete_dialog_687.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "hud/bubble_fast.hpp"
#include "platform/engine/log.hpp"
#include "support/match_test_scene.hpp"
#include "support/recording_mediation.hpp"

namespace rr {
namespace {

using testing::build_match;
using testing::kFrame;
using testing::run_seconds;

struct Payout {
  const char* name;
  int32_t level, unlocked, balance;
  int32_t checkpoints, destroyed;
  int32_t reward, balance_after, unlocked_after;
};

class CompletePayout : public ::testing::TestWithParam<Payout> {
 protected:
  Engine engine;
};

TEST_P(CompletePayout, PaysUnlocksShowsAndLogs) {
  const Payout& c = GetParam();
  engine.prefs().set_int("Level", c.level);
  engine.prefs().set_int("UnlockedLevel", c.unlocked);
  engine.prefs().set_int("TotalEarning", c.balance);
  auto scene = build_match(engine);
  engine.frame(kFrame);
  // Set after the first frame, because the match's start step clears the checkpoint counter.
  CustomGameManager::Instance().checkPoints = c.checkpoints;
  CustomGameManager::Instance().destroyedCars = c.destroyed;
  // Created this late so that it holds the dialog's two lines and none from the start.
  LogCapture log;
  scene.gm().CompleteDialog();
  EXPECT_EQ(engine.prefs().get_int("TotalEarning"), c.balance_after);
  EXPECT_EQ(engine.prefs().get_int("UnlockedLevel"), c.unlocked_after);
  EXPECT_EQ(scene.complete->rewardText->text, "REWARD : $" + std::to_string(c.reward));
  EXPECT_EQ(scene.complete->checkPointsText->text,
            "CHECKPOINTS : " + std::to_string(c.checkpoints));
  EXPECT_EQ(scene.complete->destroyedCarsText->text,
            "DESTROYED CARS : " + std::to_string(c.destroyed));
  std::vector<std::string> lines{"reward :" + std::to_string(c.reward),
                                 "earning  :" + std::to_string(c.balance_after)};
  EXPECT_EQ(log.lines(), lines);
}

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// The reward is 1000 plus 200 per destroyed car and 20 per checkpoint: 2 checkpoints and 4 cars
// give 1000 + 800 + 40 = 1840. Only a level equal to the unlocked one raises the unlock, so level
// 5 with 2 unlocked stays at 2. Reward and balance stop at the int32 maximum: kMax - 10 plus 1200
// gives kMax instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompletePayout,
    ::testing::Values(Payout{"ThreeCarsOnTheFirstLevel", 0, 0, 0, 0, 3, 1600, 1600, 1},
                      Payout{"CheckpointsAndCars", 4, 4, 100, 2, 4, 1840, 1940, 5},
                      Payout{"ReplayUnlocksNothing", 3, 6, 50, 1, 1, 1220, 1270, 6},
                      Payout{"LastLevelUnlocksTen", 9, 9, 0, 0, 8, 2600, 2600, 10},
                      Payout{"BehindTheUnlockUnlocksNothing", 5, 2, 0, 0, 0, 1000, 1000, 2},
                      Payout{"BalanceStopsAtTheLimit", 0, 0, kMax - 10, 0, 1, 1200, kMax, 1},
                      Payout{"RewardStopsAtTheLimit", 0, 0, 0, kMax, 0, kMax, kMax, 1}),
    [](const auto& info) { return std::string(info.param.name); });

class CompleteDialogTest : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(CompleteDialogTest, ShowingFreezesSilencesAndResetsTheCounters) {
  auto scene = build_match(engine);
  engine.frame(kFrame);
  CustomGameManager::Instance().checkPoints = 2;
  CustomGameManager::Instance().destroyedCars = 1;
  scene.gm().CompleteDialog();
  EXPECT_EQ(engine.time_scale(), 0.0f);
  EXPECT_EQ(engine.audio().global_volume(), 0.0f);
  EXPECT_EQ(CustomGameManager::Instance().checkPoints, 0);
  EXPECT_EQ(CustomGameManager::Instance().destroyedCars, 0);
  EXPECT_FALSE(scene.complete->CongratulationText->active_self());
  EXPECT_TRUE(scene.complete->NextButton->interactable);
}

TEST_F(CompleteDialogTest, LastLevelCongratulatesAndDisablesNext) {
  engine.prefs().set_int("Level", 9);
  auto scene = build_match(engine);
  // Added before the first frame; the dialog has to switch the pulse off along with the button.
  auto& pulse = scene.complete->NextButton->game_object().add_component<BubbleFast>();
  engine.frame(kFrame);
  scene.gm().CompleteDialog();
  EXPECT_TRUE(scene.complete->CongratulationText->active_self());
  EXPECT_FALSE(scene.complete->NextButton->interactable);
  EXPECT_FALSE(pulse.enabled());
}

TEST_F(CompleteDialogTest, EachShowingPaysOnce) {
  auto scene = build_match(engine);
  engine.frame(kFrame);
  scene.gm().CompleteDialog();
  scene.gm().CompleteDialog();  // already active: nothing more
  EXPECT_EQ(engine.prefs().get_int("TotalEarning"), 1000);
  // Payment hangs on the object becoming active, so off and on again counts as a new showing and
  // pays another 1000.
  scene.success_store->set_active(false);
  scene.success_store->set_active(true);
  EXPECT_EQ(engine.prefs().get_int("TotalEarning"), 2000);
}

using testing::Leave;

class CompleteButtons : public ::testing::TestWithParam<Leave> {
 protected:
  Engine engine;
};

TEST_P(CompleteButtons, BreakShowsTheAdAtOneAndAHalfAndLeavesAtThree) {
  engine.scene_list().add("GamePlay_687", [](Engine& e) { e.create_object("match"); });
  engine.scene_list().add("MainMenu_687", [](Engine& e) { e.create_object("menu"); });
  engine.scene_list().add("vehicleSelection_687", [](Engine& e) { e.create_object("garage"); });
  engine.load_scene("GamePlay_687");
  // Installed before the match is built, so its calls are recorded from the start step on.
  auto ads = testing::add_recording_mediation(engine);
  auto scene = build_match(engine);
  engine.frame(kFrame);
  scene.gm().CompleteDialog();
  // No frame runs between this reading and the press, so the banner call must carry exactly this
  // time, while the interstitial is allowed 0.02 seconds for frame steps.
  const double pressed = engine.time().time;
  engine.call_operation(*scene.complete, GetParam().operation);
  EXPECT_EQ(engine.time_scale(), 1.0f);
  EXPECT_TRUE(scene.complete->ShowingADImage->active_self());
  EXPECT_EQ(ads->first("HideSmallBannerEvent"), pressed);
  run_seconds(engine, 2.9f);
  EXPECT_EQ(engine.active_scene_name(), "GamePlay_687");
  EXPECT_NEAR(ads->first("ShowInterstitial") - pressed, 1.5, 0.02);
  run_seconds(engine, 0.2f);
  EXPECT_EQ(engine.active_scene_name(), GetParam().scene);
  EXPECT_EQ(engine.audio().global_volume(), 1.0f);
  auto names = ads->names();
  ASSERT_GE(names.size(), 2u);
  // The last two calls belong to the arrival: the banner returns at the top and then the next
  // interstitial is requested. The size is checked first because the index here counts back by
  // two.
  EXPECT_EQ(names[names.size() - 2], testing::shown_at("ShowSmallBanner", SdkBannerPosition::Top));
  EXPECT_EQ(names.back(), "LoadInterstitial");
}

INSTANTIATE_TEST_SUITE_P(Cases, CompleteButtons,
                         ::testing::Values(Leave{"Next", "Next", "vehicleSelection_687"},
                                           Leave{"Restart", "ReStart", "GamePlay_687"},
                                           Leave{"Home", "GoHome", "MainMenu_687"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompleteDialogTest, WithoutAnAdObjectTheSceneStillChangesAtThree) {
  engine.scene_list().add("GamePlay_687", [](Engine& e) { e.create_object("match"); });
  engine.scene_list().add("vehicleSelection_687", [](Engine& e) { e.create_object("garage"); });
  engine.load_scene("GamePlay_687");
  auto scene = build_match(engine);
  engine.frame(kFrame);
  scene.gm().CompleteDialog();
  // No mediation is installed here; the break must still run its full 3 seconds and change the
  // scene.
  scene.complete->Next();
  run_seconds(engine, 2.9f);
  EXPECT_EQ(engine.active_scene_name(), "GamePlay_687");
  run_seconds(engine, 0.2f);
  EXPECT_EQ(engine.active_scene_name(), "vehicleSelection_687");
}

}  // namespace
}  // namespace rr

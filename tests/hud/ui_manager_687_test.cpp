/*
 * Runs a match scene with its UIManager_687 and checks the HUD's start values, pausing, leaving by
 * the pause menu and the hand-over to the game-over scene. Tests prepare preferences and the
 * recording ad service first, then build the match, and run a frame so that the start steps take
 * effect. Time scale, global volume and the CustomGameManager counters are shared state that
 * several paths change, so they are checked before and after each action. Timed behaviour is
 * pinned down by running to just before and just after the limit.
 */
#include "hud/ui_manager_687.hpp"

#include <gtest/gtest.h>

#include "support/match_test_scene.hpp"
#include "support/recording_mediation.hpp"

namespace rr {
namespace {

using testing::build_match;
using testing::kFrame;
using testing::MatchScene;
using testing::run_seconds;

// Holds only the engine. Each test builds its own match, because preferences and the ad recorder
// have to be in place before build_match().
class HudTest : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(HudTest, StartShowsLevelAndTargetAndResetsOnlyCheckpoints) {
  // The stored level counts from 0 and the HUD shows it counted from 1, so 0 reads as "1". The
  // target comes from the entry of missiondata with the same index.
  engine.prefs().set_int("Level", 0);
  auto scene = build_match(engine, [](GameManager_687& gm) {
    gm.missiondata = testing::missions(6, 2);
    gm.missiondata[0].Enemy = 3;
  });
  // Both counters and the time scale are set to odd values after building and before the first
  // frame, so the checks show what the start step resets (5 checkpoints to 0, scale 0 to 1) and
  // what it keeps (4 destroyed cars).
  CustomGameManager::Instance().checkPoints = 5;
  CustomGameManager::Instance().destroyedCars = 4;
  engine.set_time_scale(0);
  engine.frame(kFrame);
  EXPECT_EQ(scene.ui().lEVEL->text, "1");
  EXPECT_EQ(scene.ui().TotalEnemyPlayer->text, "3");
  EXPECT_EQ(CustomGameManager::Instance().checkPoints, 0);
  EXPECT_EQ(CustomGameManager::Instance().destroyedCars, 4);
  EXPECT_EQ(engine.time_scale(), 1.0f);
  EXPECT_TRUE(engine.device().keep_screen_on());
}

TEST_F(HudTest, DrivingControlsAppearAfterFiveSeconds) {
  auto scene = build_match(engine);
  // 4.9 s and then 0.2 s more bracket the five-second limit: hidden at 4.9, shown by 5.1.
  run_seconds(engine, 4.9f);
  EXPECT_FALSE(scene.ui().PlayerControl->active_self());
  run_seconds(engine, 0.2f);
  EXPECT_TRUE(scene.ui().PlayerControl->active_self());
}

TEST_F(HudTest, AsksForAnInterstitialAtStart) {
  // The recorder goes in before the match exists, otherwise the request made at the start would be
  // missed.
  auto ads = testing::add_recording_mediation(engine);
  build_match(engine);
  engine.frame(kFrame);
  EXPECT_EQ(ads->names(), std::vector<std::string>{"LoadInterstitial"});
}

TEST_F(HudTest, PauseFreezesAndSilencesAndResumeRestores) {
  auto scene = build_match(engine);
  engine.frame(kFrame);
  // The flag is raised by hand so that the last check can show ResumeFun() clearing it.
  scene.ui().isPause = true;
  scene.ui().pauseFunction();
  EXPECT_TRUE(scene.ui().pauseMenu->active_self());
  EXPECT_EQ(engine.time_scale(), 0.0f);
  EXPECT_EQ(engine.audio().global_volume(), 0.0f);
  scene.ui().ResumeFun();
  EXPECT_FALSE(scene.ui().pauseMenu->active_self());
  EXPECT_EQ(engine.time_scale(), 1.0f);
  EXPECT_EQ(engine.audio().global_volume(), 1.0f);
  EXPECT_FALSE(scene.ui().isPause);
}

// Where the match stands when the player reaches for the pause button.
struct PauseAt {
  const char* name;
  void (*reach)(MatchScene&);
  bool available;
};

class PauseAvailability : public ::testing::TestWithParam<PauseAt> {
 protected:
  Engine engine;
};

TEST_P(PauseAvailability, PauseOpensOnlyUntilAResultIsShownOrABreakBegins) {
  const PauseAt& c = GetParam();
  auto scene = build_match(engine);
  ObjectRef pause = engine.create_object("PauseButton");
  scene.ui().PauseButton = pause->add_component<Button>().ref<Button>();
  engine.frame(kFrame);
  c.reach(scene);
  // Taken after reach(), which may itself freeze time or open the menu. Where pausing is refused,
  // both must stay as they were at this point.
  const float scale_before = engine.time_scale();
  const bool menu_before = scene.ui().pauseMenu->active_self();
  // The button's state follows the match on a frame, so one has to pass before it is read.
  engine.frame(kFrame);
  EXPECT_EQ(scene.ui().PauseButton->interactable, c.available);
  scene.ui().pauseFunction();
  EXPECT_EQ(scene.ui().pauseMenu->active_self(), c.available || menu_before);
  EXPECT_EQ(engine.time_scale(), c.available ? 0.0f : scale_before);
  // Called even when the pause was refused. With a result on show the scale must be 0 afterwards,
  // otherwise 1.
  scene.ui().ResumeFun();
  EXPECT_EQ(engine.time_scale(), scene.gm().outcome.result_shown() ? 0.0f : 1.0f)
      << "resuming never runs the match on behind a result dialog";
}

TEST_P(PauseAvailability, GoingToTheBackgroundPausesOnlyARunningMatch) {
  const PauseAt& c = GetParam();
  auto scene = build_match(engine);
  engine.frame(kFrame);
  c.reach(scene);
  const bool menu_before = scene.ui().pauseMenu->active_self();
  const float scale_before = engine.time_scale();
  // The return value tells whether this call paused the match, so the second call below gives
  // false both for a match already paused and for one that could not be paused.
  EXPECT_EQ(UIManager_687::pause_for_background(), c.available);
  EXPECT_EQ(scene.ui().pauseMenu->active_self(), c.available || menu_before);
  EXPECT_EQ(engine.time_scale(), c.available ? 0.0f : scale_before);
  EXPECT_FALSE(UIManager_687::pause_for_background()) << "a second loss of focus changes nothing";
}

// A pending win or loss still allows pausing, since its dialog has not appeared yet; the shown
// dialogs and the breaks that follow them do not. The last case enters its break from the pause
// menu, so the menu is already open when the pause is tried.
INSTANTIATE_TEST_SUITE_P(
    Cases, PauseAvailability,
    ::testing::Values(
        PauseAt{"Running", [](MatchScene&) {}, true},
        PauseAt{"WinPending", [](MatchScene& s) { s.gm().EnableCompleteDialog(); }, true},
        PauseAt{"LossPending", [](MatchScene& s) { s.gm().EnableFailedDialog(); }, true},
        PauseAt{"WinShown", [](MatchScene& s) { s.gm().CompleteDialog(); }, false},
        PauseAt{"LossShown", [](MatchScene& s) { s.gm().FailedDialog(); }, false},
        PauseAt{"InTheBreak",
                [](MatchScene& s) {
                  // The break begins with the dialog's Next, so the dialog has to be shown first.
                  s.gm().CompleteDialog();
                  s.complete->Next();
                },
                false},
        PauseAt{"InThePauseMenusBreak",
                [](MatchScene& s) {
                  s.ui().pauseFunction();
                  s.ui().ReStart();
                },
                false}),
    [](const auto& info) { return std::string(info.param.name); });

using testing::Leave;

class PauseMenuLeave : public ::testing::TestWithParam<Leave> {
 protected:
  Engine engine;
};

// Leaving runs in two stages. The operation at once restores the time scale, shows the ad image
// and hides the banner; the scene change and the counter reset follow three seconds later.
TEST_P(PauseMenuLeave, ResetsBothCountersAndLeavesAtThree) {
  engine.scene_list().add("GamePlay_687", [](Engine& e) { e.create_object("match"); });
  engine.scene_list().add("MainMenu_687", [](Engine& e) { e.create_object("menu"); });
  engine.load_scene("GamePlay_687");
  auto ads = testing::add_recording_mediation(engine);
  auto scene = build_match(engine);
  engine.frame(kFrame);
  CustomGameManager::Instance().destroyedCars = 2;
  CustomGameManager::Instance().checkPoints = 1;
  scene.ui().pauseFunction();
  // The operation is called by its name, so renaming the method also means changing the table
  // below.
  engine.call_operation(scene.ui(), GetParam().operation);
  EXPECT_EQ(engine.time_scale(), 1.0f);
  EXPECT_TRUE(scene.ui().ShowingADImage->active_self());
  EXPECT_EQ(ads->names().back(), "HideSmallBannerEvent");
  // 2.9 s is just short of the wait: the manager still exists and the counters are untouched.
  run_seconds(engine, 2.9f);
  ASSERT_TRUE(scene.manager);
  EXPECT_EQ(CustomGameManager::Instance().destroyedCars, 2);
  run_seconds(engine, 0.2f);
  // Restart loads a scene of the same name, so the name alone could not prove a reload; the dead
  // reference to the old manager does.
  EXPECT_FALSE(scene.manager) << "the match scene was replaced";
  EXPECT_EQ(engine.active_scene_name(), GetParam().scene);
  EXPECT_EQ(CustomGameManager::Instance().destroyedCars, 0);
  EXPECT_EQ(CustomGameManager::Instance().checkPoints, 0);
  EXPECT_EQ(engine.audio().global_volume(), 1.0f);
  auto names = ads->names();
  // The order matters: the banner comes back first, and the next interstitial is requested last.
  EXPECT_EQ(names[names.size() - 2], testing::shown_at("ShowSmallBanner", SdkBannerPosition::Top));
  EXPECT_EQ(names.back(), "LoadInterstitial");
}

INSTANTIATE_TEST_SUITE_P(Cases, PauseMenuLeave,
                         ::testing::Values(Leave{"Restart", "ReStart", "GamePlay_687"},
                                           Leave{"Home", "MenuFun", "MainMenu_687"}),
                         [](const auto& info) { return std::string(info.param.name); });

// `stored` is the outcome text expected in the preferences, and `earning` is what should remain of
// the 77 put there beforehand: kept on completion, zeroed by a crash.
struct Outcome {
  bool end_position, game_over;
  const char* stored;
  int32_t earning;
};

class GameCalculation : public ::testing::TestWithParam<Outcome> {
 protected:
  Engine engine;
};

// With both flags set the crash wins: the stored outcome is "Crash" and the earning drops from 77
// to 0, as it does for a crash alone.
TEST_P(GameCalculation, CrashWinsWheneverTheCarCrashed) {
  const Outcome& c = GetParam();
  engine.scene_list().add("GamePlay_687", [](Engine& e) { e.create_object("match"); });
  engine.scene_list().add("GameOver", [](Engine& e) { e.create_object("over"); });
  engine.load_scene("GamePlay_687");
  engine.prefs().set_int("Earning", 77);
  auto scene = build_match(engine);
  engine.frame(kFrame);
  scene.ui().endPosition = c.end_position;
  scene.ui().gameOver = c.game_over;
  scene.ui().GameCalculation();
  engine.frame(kFrame);
  EXPECT_EQ(engine.prefs().get_string("GameOver"), c.stored);
  EXPECT_EQ(engine.prefs().get_int("Earning"), c.earning);
  // Reads the first character of the expected text: a case that stores no outcome also expects the
  // match scene to stay active.
  EXPECT_EQ(engine.active_scene_name(), *c.stored ? "GameOver" : "GamePlay_687");
}

INSTANTIATE_TEST_SUITE_P(Cases, GameCalculation,
                         ::testing::Values(Outcome{true, false, "LevelComplete", 77},
                                           Outcome{true, true, "Crash", 0},
                                           Outcome{false, true, "Crash", 0},
                                           Outcome{false, false, "", 77}));

TEST_F(HudTest, LevelOutsideTheTableLeavesTheTargetText) {
  // Level 12 lies beyond the mission table. The level number is still shown, as 13, but there is
  // no target to write.
  engine.prefs().set_int("Level", 12);
  auto scene = build_match(engine);
  // A marker that the start step would overwrite if it wrote a target at all.
  scene.ui().TotalEnemyPlayer->text = "?";
  engine.frame(kFrame);
  EXPECT_EQ(scene.ui().lEVEL->text, "13");
  EXPECT_EQ(scene.ui().TotalEnemyPlayer->text, "?");
}

}  // namespace
}  // namespace rr

/*
 * Loads a game-over scene into a real Engine and checks what the screen does with the outcome,
 * level and money it finds in the preference store. Input goes in through preferences written
 * before the scene loads. Results are read back from the same store, from the screen's panels,
 * buttons and sounds, and from the log. Tests open the screen, which builds its objects and runs
 * one frame, and then either look at the result or call a button handler. Scene changes are judged
 * by the name of the active scene.
 */
#include "hud/game_over.hpp"

#include <gtest/gtest.h>

#include <string>

#include "hud/bubble_fast.hpp"
#include "platform/common/typing.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/keyboard.hpp"
#include "platform/engine/log.hpp"
#include "progress/preference_keys.hpp"
#include "progress/scene_names.hpp"
#include "support/match_test_scene.hpp"

namespace rr {
namespace {

using testing::kFrame;
using testing::run_seconds;

// A game-over screen in a scene list that also holds the scenes it leads to.
class GameOverTest : public ::testing::Test {
 protected:
  // Registers builders only; nothing is created until a scene is loaded. The two target scenes
  // hold a single marker object, which is enough because the tests compare scene names. The
  // aliases let the screen ask for a scene by its other name while the tests still see the real
  // one.
  void SetUp() override {
    engine.scene_list().add(scenes::kGameOver, [this](Engine& e) { build(e); });
    engine.scene_list().add(scenes::kGamePlay, [](Engine& e) { e.create_object("match"); });
    engine.scene_list().add(scenes::kMainMenu, [](Engine& e) { e.create_object("menu"); });
    engine.scene_list().add_alias(scenes::kAliasGamePlay, scenes::kGamePlay);
    engine.scene_list().add_alias(scenes::kAliasMainMenu, scenes::kMainMenu);
  }

  // Runs on each load of the game-over scene and leaves `screen` pointing at the newest one.
  // Panels start inactive, and pulses and sounds start disabled, so whatever a test finds switched
  // on was switched on by GameOver itself.
  void build(Engine& e) {
    ObjectRef root = e.create_object("GameOverScreen");
    auto& g = root->add_component<GameOver>();
    g.crash = panel(e, "Crash", root);
    g.levelComplete = panel(e, "LevelComplete", root);
    g.loading = panel(e, "Loading", root);
    g.nextButton = pulsing_button(e, "Next", root);
    g.restart = pulsing_button(e, "Restart", root);
    ObjectRef earning = e.create_object("Earning", root);
    g.EarningText = earning->add_component<Text>().ref<Text>();
    earning->add_component<AudioSource>();
    earning->add_component<Typing>();
    g.source = sound(e, "CrashSound", root);
    g.musicSource = sound(e, "Music", root);
    screen = g.ref<GameOver>();
  }
  static ObjectRef panel(Engine& e, const std::string& name, ObjectRef parent) {
    ObjectRef o = e.create_object(name, parent);
    o->set_active(false);
    return o;
  }
  static ObjectRef pulsing_button(Engine& e, const std::string& name, ObjectRef parent) {
    ObjectRef o = e.create_object(name, parent);
    o->add_component<Button>();
    o->add_component<BubbleFast>().set_enabled(false);
    return o;
  }
  static Ref<AudioSource> sound(Engine& e, const std::string& name, ObjectRef parent) {
    auto& s = e.create_object(name, parent)->add_component<AudioSource>();
    s.set_enabled(false);
    return s.ref<AudioSource>();
  }

  // Loads the screen and runs its start step.
  void open(const std::string& outcome, int32_t level, int32_t total = 0, int32_t unlocked = 0) {
    // The preferences must be in place before load_scene, since the screen works from them in its
    // start step. kEarning is not set here, so a test that depends on its earlier value has to
    // store it before calling open().
    PreferenceStore& p = engine.prefs();
    p.set_string(keys::kGameOver, outcome);
    p.set_int(keys::kLevel, level);
    p.set_int(keys::kTotalEarning, total);
    p.set_int(keys::kUnlockedLevel, unlocked);
    engine.load_scene(scenes::kGameOver);
    engine.frame(kFrame);
    // ASSERT_TRUE returns from the function it stands in, so this helper has to stay void.
    ASSERT_TRUE(screen);
  }
  bool pulsing(ObjectRef button) { return button->get_component<BubbleFast>()->enabled(); }
  bool interactable(ObjectRef button) { return button->get_component<Button>()->interactable; }
  int32_t pref(const char* key) { return engine.prefs().get_int(key); }

  Engine engine;
  LogCapture log;
  Ref<GameOver> screen;
};

// Finishing level 2 with 2 as the highest unlocked level raises the unlocked level to 3. The bonus
// is added to the 500 already held, both in the store and in the component's own total.
TEST_F(GameOverTest, CompletionPaysARandomBonusAndTypesIt) {
  open("LevelComplete", 2, 500, 2);
  const int32_t earning = pref(keys::kEarning);
  // The bonus is random within a half-open range, low end included and high end excluded. The
  // later checks are therefore written relative to the drawn value and not to a fixed sum.
  EXPECT_GE(earning, GameOver::kBonusLow);
  EXPECT_LT(earning, GameOver::kBonusHigh);
  EXPECT_EQ(pref(keys::kTotalEarning), 500 + earning);
  EXPECT_EQ(screen->totalEarning, 500 + earning);
  EXPECT_EQ(pref(keys::kUnlockedLevel), 3);
  EXPECT_TRUE(screen->levelComplete->active_self());
  EXPECT_FALSE(screen->crash->active_self());
  EXPECT_TRUE(screen->musicSource->enabled());
  EXPECT_FALSE(screen->source->enabled());
  EXPECT_TRUE(engine.device().keep_screen_on());
  EXPECT_TRUE(log.contains("TotalearningGameover :" + std::to_string(500 + earning)));
  // The amount is typed out over time, so the full text can only be compared after the typing has
  // had time to end.
  run_seconds(engine, 1.5f);
  EXPECT_EQ(screen->EarningText->text, ":  $" + std::to_string(earning));
}

TEST_F(GameOverTest, ACrashPaysNothingButStillDrawsANewEarning) {
  // This 0 is what the screen types out after a crash. The new earning is drawn and stored as
  // well, but the text keeps the value from before the draw, so the order of reading and drawing
  // matters here.
  engine.prefs().set_int(keys::kEarning, 0);
  open("Crash", 2, 500, 2);
  const int32_t earning = pref(keys::kEarning);
  EXPECT_GE(earning, GameOver::kBonusLow);
  EXPECT_LT(earning, GameOver::kBonusHigh);
  // The total stays at 500 although a new earning now lies in the store: a crash draws an amount
  // without paying it.
  EXPECT_EQ(pref(keys::kTotalEarning), 500);
  EXPECT_EQ(pref(keys::kUnlockedLevel), 2);
  EXPECT_TRUE(screen->crash->active_self());
  EXPECT_FALSE(screen->levelComplete->active_self());
  EXPECT_TRUE(pulsing(screen->restart));
  EXPECT_TRUE(screen->source->enabled());
  EXPECT_FALSE(screen->musicSource->enabled());
  EXPECT_TRUE(log.contains("TotalearningGameover :500"));
  run_seconds(engine, 1.5f);
  EXPECT_EQ(screen->EarningText->text, ":  $0");
}

// With an outcome that is neither a completion nor a crash, the total of 700 is left alone, yet an
// earning is still drawn and the total is still logged.
TEST_F(GameOverTest, AnyOtherOutcomeShowsNeitherPanel) {
  open("", 0, 700, 0);
  EXPECT_FALSE(screen->crash->active_self());
  EXPECT_FALSE(screen->levelComplete->active_self());
  EXPECT_EQ(pref(keys::kTotalEarning), 700);
  EXPECT_GE(pref(keys::kEarning), GameOver::kBonusLow);
  EXPECT_TRUE(log.contains("TotalearningGameover :700"));
}

// Completing `level` raises the unlocked level to level + 1 only if that is higher than before:
// level 3 with 6 unlocked stays at 6, while level 8 with 8 unlocked gives 9.
struct NextCase {
  int32_t level;
  int32_t unlocked_before;
  int32_t unlocked_after;
  bool next_on;
};

// GameOverTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class GameOverNext : public GameOverTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(GameOverNext, OffersNextOnlyWhenALevelFollows) {
  const NextCase& c = GetParam();
  open("LevelComplete", c.level, 0, c.unlocked_before);
  // The unlocked level also rises after the last level, from 9 to 10, so it cannot be used alone
  // to decide whether Next is offered.
  EXPECT_EQ(pref(keys::kUnlockedLevel), c.unlocked_after);
  // Pulse and interactability have to agree, or the screen would draw the eye to a button that
  // does nothing.
  EXPECT_EQ(pulsing(screen->nextButton), c.next_on);
  EXPECT_EQ(interactable(screen->nextButton), c.next_on);
}

INSTANTIATE_TEST_SUITE_P(Levels, GameOverNext,
                         ::testing::Values(NextCase{0, 0, 1, true},    // the highest unlocked
                                           NextCase{3, 6, 6, true},    // an older level
                                           NextCase{8, 8, 9, true},    // leads to the last one
                                           NextCase{9, 9, 10, false},  // the last level
                                           NextCase{10, 10, 11, false}));

// After a crash Next leads on only to a level that is already unlocked.
struct CrashNextCase {
  // `level_after` equals `level` where Next is refused. With level 2 and 5 unlocked, Next selects
  // 3; with level 9 it stays at 9 even though 10 counts as unlocked, because 9 is the last level.
  int32_t level, unlocked;
  bool next_on;
  int32_t level_after;
};

class GameOverCrashNext : public GameOverTest,
                          public ::testing::WithParamInterface<CrashNextCase> {};

TEST_P(GameOverCrashNext, NextNeverSelectsALockedLevel) {
  const CrashNextCase& c = GetParam();
  open("Crash", c.level, 0, c.unlocked);
  EXPECT_EQ(interactable(screen->nextButton), c.next_on);
  // The handler is called even when the button is off, so this checks the handler's own guard and
  // not just the button's state.
  engine.run_step([&] { screen->NextBtnFun(); });
  EXPECT_EQ(pref(keys::kLevel), c.level_after);
  EXPECT_LE(pref(keys::kLevel), pref(keys::kUnlockedLevel));
  EXPECT_EQ(pref(keys::kUnlockedLevel), c.unlocked) << "a crash unlocks nothing";
  EXPECT_EQ(engine.active_scene_name(), c.next_on ? scenes::kGamePlay : scenes::kGameOver);
}

INSTANTIATE_TEST_SUITE_P(Levels, GameOverCrashNext,
                         ::testing::Values(CrashNextCase{4, 4, false, 4},  // at the frontier
                                           CrashNextCase{0, 0, false, 0},  // a fresh player
                                           CrashNextCase{2, 5, true, 3},   // an older level
                                           CrashNextCase{8, 9, true, 9},   // to the last one
                                           CrashNextCase{9, 10, false, 9}));

// RATE US opens the store page the data names; without one the player reads that there is none.
TEST_F(GameOverTest, RateUsOpensOnlyAConfiguredPageAndElseSaysSo) {
  std::vector<std::string> opened;
  // The opener is replaced by a recorder, so no browser starts and the test can see exactly which
  // addresses were passed on.
  engine.device().set_url_opener([&](const std::string& url) { opened.push_back(url); });
  open("Crash", 1);
  screen->RateUs("");
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(engine.device().take_player_messages(),
            std::vector<std::string>{
                "No web address is set up for the game's store page in this copy of the game."});
  screen->RateUs("https://example.org/store");
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/store"});
  // The earlier take emptied the message list, so an empty list here means that opening a
  // configured page adds no message.
  EXPECT_TRUE(engine.device().take_player_messages().empty());
}

// Completing level 3 unlocks 4 during the start step, and only then is Next pressed. The scene has
// changed by the end of that step, without a further frame.
TEST_F(GameOverTest, NextPlaysTheFollowingLevel) {
  open("LevelComplete", 3, 0, 3);
  engine.run_step([&] { screen->NextBtnFun(); });
  EXPECT_EQ(pref(keys::kLevel), 4);
  EXPECT_EQ(engine.active_scene_name(), scenes::kGamePlay);
}

// A refused Next must leave no trace on the screen: the level is kept, the loading panel stays
// hidden, and the reason goes to the log.
TEST_F(GameOverTest, NextAfterTheLastLevelStaysOnTheScreen) {
  open("LevelComplete", 9, 0, 9);
  engine.run_step([&] { screen->NextBtnFun(); });
  EXPECT_EQ(pref(keys::kLevel), 9);
  EXPECT_EQ(engine.active_scene_name(), scenes::kGameOver);
  EXPECT_FALSE(screen->loading->active_self());
  EXPECT_TRUE(log.contains("GameOver: level 9 is the last level; no next level"));
}

TEST_F(GameOverTest, TheBackKeyReplaysAtOnceWithoutTheLoadingPanel) {
  open("Crash", 1);
  Keyboard::of(engine).press(Key::Escape);
  // The reference is copied beforehand because the key press replaces the scene, and `screen`
  // cannot be used to reach the panel after that.
  ObjectRef loading = screen->loading;
  bool loading_seen = false;
  // The panel is sampled from inside the frame, since by the time frame() returns the old scene is
  // gone. The check of `loading` itself covers a panel that has already been destroyed.
  engine.add_system(Stage::Tween,
                    [&](Engine&) { loading_seen |= loading && loading->active_self(); });
  engine.frame(kFrame);
  EXPECT_FALSE(loading_seen);
  EXPECT_EQ(engine.active_scene_name(), scenes::kGamePlay);
}

TEST_F(GameOverTest, RestartLoadsInTheBackgroundBehindTheLoadingPanel) {
  open("Crash", 1);
  engine.run_step([&] { screen->RestartBtnFun(); });
  EXPECT_TRUE(screen->loading->active_self());
  EXPECT_EQ(engine.active_scene_name(), scenes::kGameOver);
  // The background load takes a number of frames the test does not fix, so it polls for at most 10
  // and stops at the first change of scene.
  for (int i = 0; i < 10 && engine.active_scene_name() == scenes::kGameOver; ++i)
    engine.frame(kFrame);
  EXPECT_EQ(engine.active_scene_name(), scenes::kGamePlay);
}

// Home switches scenes within the step, unlike Restart, which needs further frames.
TEST_F(GameOverTest, HomeGoesToTheMenu) {
  open("Crash", 1);
  engine.run_step([&] { screen->HomeBtnFun(); });
  EXPECT_EQ(engine.active_scene_name(), scenes::kMainMenu);
}

}  // namespace
}  // namespace rr

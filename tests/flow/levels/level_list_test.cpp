/*
 * Opens the level list from the garage and checks which level buttons are unlocked, which one
 * pulses, what a choice stores and how the two pages move. Stored values that decide which levels
 * are open are seeded before open_list, because the list is filled from them on the way in. The
 * buttons and the choice come from one component on LevelList, the paging from another on the same
 * object. Delays are checked by stepping to just before and just after the expected moment.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "flow/flow_fixture.hpp"
#include "flow/levels/bubble_effect.hpp"
#include "flow/levels/level_selection_687.hpp"
#include "flow/levels/level_selection_handler.hpp"
#include "progress/preference_keys.hpp"

namespace rr::testing {
namespace {

class LevelListTest : public FlowTest {
 protected:
  // A failed ASSERT_TRUE leaves only this helper; the test is marked as failed, but its body goes
  // on.
  void open_list() {
    load(scenes::kGarage);
    engine.frame(kFrame);
    ASSERT_TRUE(press("PlayButton"));
    engine.frame(kFrame);
  }
  LevelSelection_687& list() { return component<LevelSelection_687>("LevelList"); }
  LevelSelectionHandler& pages() { return component<LevelSelectionHandler>("LevelList"); }
  GameObject& button(size_t i) { return *list().levelsHolder.at(i); }
  // Both signs have to agree: a button that can be pressed while its child 1 is still shown counts
  // as locked.
  bool unlocked(size_t i) {
    return button(i).get_component<Button>()->interactable && !button(i).child(1)->active_self();
  }
  // Reads only the component's enabled flag; the movement itself is checked through the scale in
  // the pulse test.
  bool pulsing(size_t i) { return button(i).get_component<bubbleEffect>()->enabled(); }
  static Vec3 where(GameObject& g) { return g.get_component<RectTransform>()->anchored_position; }
};

TEST_F(LevelListTest, FreshInstallUnlocksAndPulsesOnlyTheFirstLevelAndHidesPlay) {
  open_list();
  EXPECT_EQ(engine.prefs().type_of(keys::kUnlockedLevel), PreferenceStore::Type::Int);
  ASSERT_EQ(list().levelsHolder.size(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(unlocked(i), i == 0);
    EXPECT_EQ(pulsing(i), i == 0);
  }
  EXPECT_EQ(component<Text>("TotalEarning").text, "0");
  EXPECT_FALSE(shown("LevelPlayButton"));
  // The press on a locked button must be refused, and the missing key on the next line shows that
  // nothing was stored.
  EXPECT_FALSE(button(1).get_component<Button>()->press());
  EXPECT_EQ(engine.prefs().type_of(keys::kLevel), PreferenceStore::Type::Missing);
  ASSERT_TRUE(button(0).get_component<Button>()->press());
  EXPECT_EQ(engine.prefs().get_int(keys::kLevel), 0);
  // Levels are stored from zero, so the type is checked as well to show that the 0 was really
  // written.
  EXPECT_EQ(engine.prefs().type_of(keys::kLevel), PreferenceStore::Type::Int);
  EXPECT_TRUE(shown("LevelPlayButton"));
}

TEST_F(LevelListTest, UnlockingFollowsTheStoredValueAndTheNewestPulses) {
  struct Case {
    int32_t unlocked_level;
    size_t open;      // buttons unlocked
    size_t pulse;     // the button that pulses
    int32_t read_as;  // a value the game never writes reads as the nearest one it does
  };
  // The stored value is limited to 0 to 10, then min(value + 1, 10) buttons open and button
  // min(value, 9) pulses. So 3 opens buttons 0 to 3 and pulses 3, while 10 opens all ten and
  // pulses 9. INT32_MAX would overflow if one were added before the limit.
  for (const Case& c : {Case{3, 4, 3, 3}, Case{9, 10, 9, 9}, Case{10, 10, 9, 10},
                        Case{25, 10, 9, 10}, Case{-7, 1, 0, 0}, Case{INT32_MAX, 10, 9, 10}}) {
    SCOPED_TRACE(c.unlocked_level);
    engine.prefs().set_int(keys::kUnlockedLevel, c.unlocked_level);
    engine.prefs().set_int(keys::kTotalEarning, 4321);
    open_list();
    for (size_t i = 0; i < 10; ++i) {
      EXPECT_EQ(unlocked(i), i < c.open) << i;
      EXPECT_EQ(pulsing(i), i == c.pulse) << i;
    }
    EXPECT_EQ(list().unlockLevelNum, c.read_as);
    EXPECT_EQ(engine.prefs().get_int(keys::kUnlockedLevel), c.unlocked_level) << "left as stored";
    EXPECT_EQ(component<Text>("TotalEarning").text, "4321");
    EXPECT_FALSE(shown("LevelPlayButton"));
  }
}

TEST_F(LevelListTest, LoadLevelStoresOnlyAnUnlockedListedLevel) {
  // Everything is unlocked here, so a refusal below can only come from the index being outside 0
  // to 9.
  engine.prefs().set_int(keys::kUnlockedLevel, 10);
  open_list();
  // A known choice is stored first, so that an unwanted write would show as a change from 4.
  engine.prefs().set_int(keys::kLevel, 4);
  for (int32_t bad : {-1, 10, 11}) {
    list().LoadLevel(bad);
    EXPECT_EQ(engine.prefs().get_int(keys::kLevel), 4) << bad;
    EXPECT_FALSE(shown("LevelPlayButton"));
  }
  list().LoadLevel(9);
  EXPECT_EQ(engine.prefs().get_int(keys::kLevel), 9);
  list().LoadLevel(2);
  EXPECT_EQ(engine.prefs().get_int(keys::kLevel), 2) << "the last choice counts";
}

TEST_F(LevelListTest, ALockedLevelIsIgnored) {
  engine.prefs().set_int(keys::kUnlockedLevel, 2);
  open_list();
  // Level 2 is the newest one open, so 3 is the first locked. The direct call goes past the
  // button, so LoadLevel has to check the lock itself.
  list().LoadLevel(3);
  EXPECT_EQ(engine.prefs().type_of(keys::kLevel), PreferenceStore::Type::Missing);
  EXPECT_FALSE(shown("LevelPlayButton"));
}

TEST_F(LevelListTest, PlayCoversAndStartsTheMatchOneSecondLater) {
  open_list();
  ASSERT_TRUE(button(0).get_component<Button>()->press());
  ASSERT_TRUE(press("LevelPlayButton"));
  EXPECT_TRUE(shown("LevelLoading"));
  run(0.9f);
  EXPECT_EQ(engine.active_scene_name(), scenes::kGarage);
  run(0.2f);
  EXPECT_EQ(engine.active_scene_name(), scenes::kGamePlay);
}

TEST_F(LevelListTest, BackReturnsToTheGarage) {
  open_list();
  ASSERT_TRUE(press("LevelBackButton"));
  engine.frame(kFrame);
  EXPECT_EQ(engine.active_scene_name(), scenes::kGarage);
  // The list opens inside the garage scene, so the scene name alone would not prove the return.
  EXPECT_FALSE(shown("LevelList"));
}

TEST_F(LevelListTest, TheFirstPageSpringsInAfterTwoSeconds) {
  open_list();
  run(1.9f);
  EXPECT_EQ(where(button(0)), LevelSelectionHandler::kOutOfView);
  run(0.8f);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(where(button(i)), Vec3{}) << i;
  for (size_t i = 5; i < 10; ++i) EXPECT_EQ(where(button(i)), LevelSelectionHandler::kOutOfView);
  EXPECT_EQ(pages().firsHalfLevel, 0);
  EXPECT_EQ(pages().secondhalflevel, 4);
}

TEST_F(LevelListTest, TurningToThePageAndStraightBackEndsOnTheFirstPage) {
  open_list();
  run(2.7f);
  ASSERT_TRUE(press("NextPageButton"));
  EXPECT_TRUE(shown("PreviousPageButton"));
  EXPECT_FALSE(shown("NextPageButton"));
  // Far shorter than the second a page turn is given in the next test, so the way back is pressed
  // early in the turn.
  run(0.05f);
  ASSERT_TRUE(press("PreviousPageButton"));
  run(1.5f);
  EXPECT_FALSE(shown("PreviousPageButton"));
  EXPECT_TRUE(shown("NextPageButton"));
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(where(button(i)), Vec3{}) << i;
  for (size_t i = 5; i < 10; ++i) EXPECT_EQ(where(button(i)), LevelSelectionHandler::kOutOfView);
}

TEST_F(LevelListTest, TheSecondPageReplacesTheFirst) {
  open_list();
  run(2.7f);
  ASSERT_TRUE(press("NextPageButton"));
  run(1.0f);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(where(button(i)), LevelSelectionHandler::kOutOfView);
  for (size_t i = 5; i < 10; ++i) EXPECT_EQ(where(button(i)), Vec3{}) << i;
}

TEST_F(LevelListTest, ThePulseShrinksThenGrowsBackEndlessly) {
  open_list();
  GameObject& b = button(0);
  run(0.65f);
  EXPECT_NEAR(b.local_scale().x, 0.9f, 0.01f);
  run(0.6f);
  EXPECT_NEAR(b.local_scale().x, 1.0f, 0.01f);
  // The scale is near 0.9 at 0.65 s and 1.0 at 1.25 s, so one direction takes about 0.6 s. The
  // next 0.6 s run with the game clock stopped and must still reach 0.9.
  engine.set_time_scale(0);
  run(0.6f);
  EXPECT_NEAR(b.local_scale().x, 0.9f, 0.01f) << "the pulse ignores the time scale";
}

}  // namespace
}  // namespace rr::testing

/*
 * Plays the boot scene in the headless engine and checks where the stored consent value leads: a
 * missing one asks the player, 1 goes on to the main menu, and 2 does neither. Each test puts the
 * preference and the ad object in place before the scene loads, then presses buttons by name and
 * runs frames. The outcome is read from the active scene, the shown panels, the log, the
 * preferences and the calls the ad object recorded.
 */
#include <gtest/gtest.h>

#include "flow/boot/game_manager.hpp"
#include "flow/boot/policy_reader.hpp"
#include "flow/flow_fixture.hpp"
#include "progress/preference_keys.hpp"

namespace rr::testing {
namespace {

using BootTest = FlowTest;

TEST_F(BootTest, FirstRunWaitsForConsentWithoutStartingAds) {
  add_mediation();
  load(scenes::kBoot);
  // Twenty seconds is well past the eight-second delay, so a menu that opened without consent
  // would show up here.
  run(20);
  EXPECT_TRUE(log.contains(GameManager::kFirstRunLine));
  EXPECT_FALSE(log.contains(GameManager::kLaterRunLine));
  EXPECT_TRUE(shown("PrivacyPolicyPanel"));
  EXPECT_FALSE(shown("LoadingImage"));
  EXPECT_TRUE(ad_calls().empty());
  EXPECT_EQ(engine.active_scene_index(), scenes::kBootIndex);
}

TEST_F(BootTest, AcceptStoresConsentStartsAdsAndOpensMenuEightSecondsLater) {
  add_mediation();
  load(scenes::kBoot);
  ASSERT_TRUE(press("AcceptButton"));
  EXPECT_EQ(engine.prefs().get_int(keys::kFirstTimeInGame), 1);
  EXPECT_TRUE(shown("LoadingImage"));
  EXPECT_EQ(ad_calls(), std::vector<std::string>{"Init"});
  // 7.9 s and then 0.2 s more bracket the delay: still in boot after 474 frames, in the menu after
  // 486.
  run(7.9f);
  EXPECT_EQ(engine.active_scene_index(), scenes::kBootIndex);
  run(0.2f);
  EXPECT_EQ(engine.active_scene_index(), scenes::kMainMenuIndex);
}

// The policy is read in the game, offline: the reader opens over the question, pages through the
// shipped text and closes back to the question, which still waits for accept.
TEST_F(BootTest, PolicyLinkShowsTheShippedPolicyAndLeavesThePanelWaiting) {
  load(scenes::kBoot);
  EXPECT_FALSE(shown("PolicyReader"));
  ASSERT_TRUE(press("PolicyLinkButton"));
  run(10);
  // The fixture's URL opener records each address, so an empty list shows that the link did not go
  // to a browser.
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(shown("PolicyReader"));
  auto& reader = component<PolicyReader>("PolicyReader");
  const auto& lines = reader.lines();
  // The shipped text must be longer than one page, or the scrolling checks below would have
  // nothing to scroll.
  ASSERT_GT(static_cast<int>(lines.size()), PolicyReader::kLinesPerPage);
  for (const std::string& line : lines)
    EXPECT_LE(static_cast<int>(line.size()), PolicyReader::kColumns) << line;
  auto& page = component<Text>("Page");
  EXPECT_EQ(page.text.substr(0, lines[0].size()), lines[0]);
  EXPECT_EQ(component<Text>("Position").text, "Lines 1-" +
                                                  std::to_string(PolicyReader::kLinesPerPage) +
                                                  " of " + std::to_string(lines.size()));
  // DOWN to the end and one more stays at the end; UP back to the start.
  for (size_t i = 0; i < lines.size(); ++i) ASSERT_TRUE(press("ScrollDownButton"));
  // The first line is held at the size less one page. With 50 lines and 20 to a page that is 30.
  EXPECT_EQ(reader.first_line(), static_cast<int>(lines.size()) - PolicyReader::kLinesPerPage);
  EXPECT_NE(page.text.find(lines.back()), std::string::npos) << page.text;
  ASSERT_TRUE(press("ScrollUpButton"));
  // A press moves one line less than a page, so a line stays in view: in the same example, 30 - 19
  // = 11, which is 50 - 40 + 1.
  EXPECT_EQ(reader.first_line(),
            static_cast<int>(lines.size()) - 2 * PolicyReader::kLinesPerPage + 1);
  reader.scroll(-1000);
  EXPECT_EQ(reader.first_line(), 0);
  ASSERT_TRUE(press("CloseButton"));
  EXPECT_FALSE(shown("PolicyReader"));
  EXPECT_TRUE(shown("PrivacyPolicyPanel"));
  // Reading and closing the policy must not count as consent; a key not yet written reads as 0.
  EXPECT_EQ(engine.prefs().get_int(keys::kFirstTimeInGame), 0);
  EXPECT_EQ(engine.active_scene_index(), scenes::kBootIndex);
  ASSERT_TRUE(press("AcceptButton"));
  EXPECT_EQ(engine.prefs().get_int(keys::kFirstTimeInGame), 1);
}

TEST_F(BootTest, LaterRunStartsAdsOnceAndOpensMenuAtEightSeconds) {
  engine.prefs().set_int(keys::kFirstTimeInGame, 1);
  add_mediation();
  load(scenes::kBoot);
  EXPECT_TRUE(log.contains(GameManager::kLaterRunLine));
  EXPECT_FALSE(shown("PrivacyPolicyPanel"));
  // No button is pressed on this path, so the eight seconds count from the load.
  run(7.9f);
  EXPECT_EQ(engine.active_scene_index(), scenes::kBootIndex);
  run(0.2f);
  EXPECT_EQ(engine.active_scene_index(), scenes::kMainMenuIndex);
  EXPECT_EQ(ad_calls(), std::vector<std::string>{"Init"});
}

TEST_F(BootTest, WithoutAnAdObjectConsentStillLeadsToTheMenu) {
  load(scenes::kBoot);
  // Without add_mediation there is nothing to initialise, and the menu must still come after the
  // same delay.
  ASSERT_TRUE(press("AcceptButton"));
  run(8.1f);
  EXPECT_EQ(engine.active_scene_index(), scenes::kMainMenuIndex);
  EXPECT_EQ(engine.prefs().get_int(keys::kFirstTimeInGame), 1);
}

TEST_F(BootTest, AConsentValueNeverWrittenLeavesBootWaiting) {
  engine.prefs().set_int(keys::kFirstTimeInGame, 2);
  add_mediation();
  load(scenes::kBoot);
  run(10);
  EXPECT_FALSE(shown("PrivacyPolicyPanel"));
  EXPECT_TRUE(ad_calls().empty());
  EXPECT_EQ(engine.active_scene_index(), scenes::kBootIndex);
}

}  // namespace
}  // namespace rr::testing

#include <gtest/gtest.h>

#include "flow/boot/game_manager.hpp"
#include "flow/flow_fixture.hpp"
#include "progress/preference_keys.hpp"

namespace rr::testing {
namespace {

using BootTest = FlowTest;

TEST_F(BootTest, FirstRunWaitsForConsentWithoutStartingAds) {
  add_mediation();
  load(scenes::kBoot);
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
  run(7.9f);
  EXPECT_EQ(engine.active_scene_index(), scenes::kBootIndex);
  run(0.2f);
  EXPECT_EQ(engine.active_scene_index(), scenes::kMainMenuIndex);
}

TEST_F(BootTest, PolicyLinkOpensThePageAndLeavesThePanelWaiting) {
  load(scenes::kBoot);
  ASSERT_TRUE(press("PolicyLinkButton"));
  run(10);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
  EXPECT_TRUE(shown("PrivacyPolicyPanel"));
  EXPECT_EQ(engine.prefs().get_int(keys::kFirstTimeInGame), 0);
  EXPECT_EQ(engine.active_scene_index(), scenes::kBootIndex);
}

TEST_F(BootTest, LaterRunStartsAdsOnceAndOpensMenuAtEightSeconds) {
  engine.prefs().set_int(keys::kFirstTimeInGame, 1);
  add_mediation();
  load(scenes::kBoot);
  EXPECT_TRUE(log.contains(GameManager::kLaterRunLine));
  EXPECT_FALSE(shown("PrivacyPolicyPanel"));
  run(7.9f);
  EXPECT_EQ(engine.active_scene_index(), scenes::kBootIndex);
  run(0.2f);
  EXPECT_EQ(engine.active_scene_index(), scenes::kMainMenuIndex);
  EXPECT_EQ(ad_calls(), std::vector<std::string>{"Init"});
}

TEST_F(BootTest, WithoutAnAdObjectConsentStillLeadsToTheMenu) {
  load(scenes::kBoot);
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

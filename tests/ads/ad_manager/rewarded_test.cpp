/*
 * Takes the rewarded video path of the ad manager through the scripted SDK: load by tier, show,
 * earn, close, refused show and failed load. Answers are scripted before make_manager, because
 * that call already runs Init and two frames, and the first requests are answered there. What the
 * SDK reports takes effect in a later frame, so the tests run frames between an SDK event and its
 * checks.
 */
#include <gmock/gmock.h>

#include "ads/ad_manager/format_filters.hpp"
#include "ads/ads_fixture.hpp"
#include "progress/preference_keys.hpp"

namespace rr::testing_ads {
namespace {

using ::testing::ElementsAre;
using E = AdmobGAEvents;
using F = LocalAdFormat;

class Rewarded : public AdsFixture {};

TEST_F(Rewarded, LoadsAndShowsOnADeviceWithoutAds) {
  // Replaces the fixture's 2048 MB, and has to come before make_manager so that start-up meets the
  // low figure.
  engine.device().override_memory_mb(1024);
  make_manager();
  EXPECT_TRUE(m().IsRewardedAdReady());
  m().ShowRewardedVideo([] {});
  frames(1);
  EXPECT_TRUE(sdk->presentation());
}

TEST_F(Rewarded, OnlyTheLastCallbackIsPaidAndTheCloseAsksTheSameTierAgain) {
  fail(F::Rewarded, "rad.H");
  make_manager();
  frames(2);
  int first = 0, second = 0;
  m().ShowRewardedVideo([&] { ++first; });
  m().ShowRewardedVideo([&] { ++second; });
  frames(1);
  // Clears what start-up and the shows wrote, so the exact lists below hold the traces of the one
  // reward and nothing else.
  mark();
  sdk->earn_reward();
  frames(1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_THAT(lines(), ElementsAre("XJ >> give reward to user after watching rAd_M_Ecpm"));
  EXPECT_THAT(events(), ElementsAre(E::RewardedAdReward_M_ECPM));
  // Taken before the close because this tier has been asked already; rad.H must stay at its single
  // refused request.
  const size_t before = requests_for(F::Rewarded, "rad.M");
  sdk->close_presented();
  frames(1);
  EXPECT_EQ(requests_for(F::Rewarded, "rad.M"), before + 1);
  EXPECT_EQ(requests_for(F::Rewarded, "rad.H"), 1u);
  EXPECT_EQ(second, 1);
}

TEST_F(Rewarded, ShowWithNothingLoadedStillReplacesTheCallback) {
  sdk->set_default_answer({false, "none"});
  make_manager();
  frames(4);
  int early = 0, late = 0;
  m().ShowRewardedVideo([&] { ++early; });
  m().ShowRewardedVideo([&] { ++late; });
  // No ad is loaded that could pay a reward, so the stored callback is called by hand to find out
  // which one it is.
  ASSERT_TRUE(AdmobAdsManager::NotifyReward);
  AdmobAdsManager::NotifyReward();
  EXPECT_EQ(early, 0);
  EXPECT_EQ(late, 1);
}

TEST_F(Rewarded, ACloseWithoutARewardPaysNothing) {
  make_manager();
  int paid = 0;
  m().ShowRewardedVideo([&] { ++paid; });
  frames(1);
  sdk->close_presented();
  frames(1);
  EXPECT_EQ(paid, 0);
  EXPECT_TRUE(log.contains("XJ >> Admob:rad:Closed_H_Ecpm"));
}

TEST_F(Rewarded, FailureToShowDropsTheStatusWithoutReplacingTheObject) {
  make_manager();
  auto high = m().rewardBasedVideoHighEcpm;
  sdk->fail_next_show("cannot show");
  const size_t before = sdk->requests().size();
  m().ShowRewardedVideo([] {});
  frames(1);
  EXPECT_TRUE(log.contains("XJ >> Admob:rad:FailedToShow"));
  EXPECT_EQ(MediationHandler::rAdStatus, AdLoadingStatus::NotLoaded);
  EXPECT_EQ(m().rewardBasedVideoHighEcpm, high);
  EXPECT_EQ(sdk->requests().size(), before);
}

struct DoubleRewardCase {
  bool loaded;
  int32_t expected;
};

class DoubleReward : public AdsFixture, public ::testing::WithParamInterface<DoubleRewardCase> {};

TEST_P(DoubleReward, IsResetOnlyByAShowThatReachesTheSdk) {
  if (!GetParam().loaded) sdk->set_default_answer({false, "none"});
  make_manager();
  frames(4);
  // Starts at 1, so a show that reaches the SDK is seen as 0 and a show with no ad loaded as an
  // untouched 1.
  engine.prefs().set_int(keys::kShowing2XRewarded, 1);
  m().ShowRewardedVideo([] {});
  EXPECT_EQ(engine.prefs().get_int(keys::kShowing2XRewarded), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Shows, DoubleReward,
                         ::testing::Values(DoubleRewardCase{true, 0}, DoubleRewardCase{false, 1}));

TEST_F(Rewarded, ButtonRewardLogsItsLine) {
  make_manager();
  m().ShowRewardedVideoBtnEvent();
  frames(1);
  sdk->earn_reward();
  frames(1);
  EXPECT_TRUE(log.contains("Reward Successfully Given!"));
}

TEST_F(Rewarded, AnLowFailureEndsRewardedAdsForTheRun) {
  sdk->set_default_answer({false, "none"});
  make_manager();
  frames(4);
  EXPECT_TRUE(AdmobAdsManager::RewardVideo_Low_Ecpm);
  EXPECT_EQ(requests_for(F::Rewarded, "rad.L"), 1u);
  frames(5);
  EXPECT_EQ(requests_for(F::Rewarded, "rad.L"), 1u);
}

}  // namespace
}  // namespace rr::testing_ads

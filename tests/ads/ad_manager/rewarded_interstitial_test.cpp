/*
 * Checks the rewarded interstitial, which has a single ad unit and no tiers, from load through
 * show and dismissal to the reward. A load delivers its ad a frame later, a show stores the reward
 * callback and presents the ad, and the reward is paid one frame after the dismissal is handled.
 * The callback slot is static and shared with the rewarded video, so whichever show came last
 * decides who is paid.
 */
#include <gmock/gmock.h>

#include "ads/ads_fixture.hpp"

namespace rr::testing_ads {
namespace {

using ::testing::ElementsAre;
using E = AdmobGAEvents;

class RewardedInterstitial : public AdsFixture {
 protected:
  // The search is case-sensitive and the format's lines spell its name in four ways, hence four
  // patterns. The line with the value of IsRewardedInterstitialAdReady matches none of them, so
  // tests that expect it compare lines() directly.
  std::vector<std::string> riad_lines() const {
    std::vector<std::string> out;
    for (const auto& l : lines())
      if (l.find("riad") != std::string::npos ||
          l.find("Rewarded Interstitial") != std::string::npos ||
          l.find("Rewarded interstitial") != std::string::npos ||
          l.find("riAd") != std::string::npos)
        out.push_back(l);
    return out;
  }
};

// No frame runs between the two loads, so the second meets a request still out: it writes two
// lines but sends no event.
TEST_F(RewardedInterstitial, LoadWhileOutstandingTakesTheEarlyReturn) {
  make_manager();
  mark();
  m().LoadRewardedInterstitial();
  m().LoadRewardedInterstitial();
  EXPECT_THAT(lines(), ElementsAre("XJ >> Admob:riad:LoadRequest",
                                   "XJ >> Returning from Loading Rewarded Interstitial",
                                   "XJ >> The Value of IsRewardedInterstitialAdReady is: False"));
  EXPECT_THAT(events(), ElementsAre(E::LoadRewardedInterstitialAd));
  EXPECT_EQ(MediationHandler::riAdStatus, AdLoadingStatus::Loading);
}

TEST_F(RewardedInterstitial, ADeliveredAdIsReadyAndALoadReportsTrue) {
  make_manager();
  m().LoadRewardedInterstitial();
  frames(1);
  EXPECT_TRUE(log.contains("XJ >> Admob:riad:Loaded"));
  EXPECT_TRUE(m().IsRewardedInterstitialAdReady());
  // Delivery does not move this status to Loaded. Readiness has to be asked of
  // IsRewardedInterstitialAdReady.
  EXPECT_EQ(MediationHandler::riAdStatus, AdLoadingStatus::Loading);
  mark();
  m().LoadRewardedInterstitial();
  EXPECT_THAT(lines(), ElementsAre("XJ >> Returning from Loading Rewarded Interstitial",
                                   "XJ >> The Value of IsRewardedInterstitialAdReady is: True"));
}

TEST_F(RewardedInterstitial, DismissalPaysTheLatestCallbackOneFrameLater) {
  make_manager();
  m().LoadRewardedInterstitial();
  frames(1);
  int first = 0, second = 0;
  m().ShowRewardedInterstitialAd([&] { ++first; });
  // Replaces the callback stored by the show above, though that one belongs to the ad closed
  // below. Hence first stays 0 and second becomes 1.
  m().ShowRewardedVideo([&] { ++second; });
  frames(1);
  EXPECT_FALSE(m().rewardedInterstitialLoaded);
  mark();
  sdk->close_presented();
  frames(1);
  EXPECT_THAT(riad_lines(), ElementsAre("Rewarded interstitial ad has dismissed presentation.",
                                        "XJ >> Admob:riad:Closed"));
  // The first frame handles only the dismissal; the payment waits for the next one.
  EXPECT_EQ(second, 0);
  mark();
  frames(1);
  EXPECT_THAT(lines(), ElementsAre("XJ >> give reward to user after watching riAd"));
  EXPECT_THAT(events(), ElementsAre(E::RewardedInterstitialAdReward));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(m().IsRewardedInterstitialAdReady());
  EXPECT_EQ(MediationHandler::riAdStatus, AdLoadingStatus::NotLoaded);
}

TEST_F(RewardedInterstitial, ShowAndPresentWriteTheirLines) {
  make_manager();
  m().LoadRewardedInterstitial();
  frames(1);
  mark();
  m().ShowRewardedInterstitialAd([] {});
  frames(1);
  EXPECT_THAT(riad_lines(),
              ElementsAre("XJ >> Admob:riad:ShowCall", "XJ >> Admob:riad:WillDisplay",
                          "Rewarded interstitial ad has presented.", "XJ >> Admob:riad:Displayed"));
  EXPECT_THAT(events(),
              ElementsAre(E::ShowRewardedInterstitialAd, E::RewardedInterstitialAdWillDisplay,
                          E::RewardedInterstitialAdDisplayed));
}

// The used ad is still held after its dismissal, so the second show gets as far as WillDisplay and
// fails only at presenting. With no ad held, it would stop after ShowCall.
TEST_F(RewardedInterstitial, ASecondShowOfTheSameAdFailsToPresent) {
  make_manager();
  m().LoadRewardedInterstitial();
  frames(1);
  m().ShowRewardedInterstitialAd([] {});
  frames(1);
  sdk->close_presented();
  frames(2);
  mark();
  m().ShowRewardedInterstitialAd([] {});
  frames(1);
  EXPECT_THAT(riad_lines(), ElementsAre("XJ >> Admob:riad:ShowCall", "XJ >> Admob:riad:WillDisplay",
                                        "Rewarded interstitial ad has failed to present.",
                                        "XJ >> Admob:riad:FailedToShow"));
}

// The refusal leaves no line and no object. As the status reads Loading while waiting, after
// delivery and after a failure, it cannot tell these apart.
TEST_F(RewardedInterstitial, AFailedLoadIsIgnoredAndTheFormatStaysLoading) {
  sdk->push_answer(LocalAdFormat::RewardedInterstitial, "riad", {false, "none"});
  make_manager();
  m().LoadRewardedInterstitial();
  mark();
  frames(1);
  EXPECT_TRUE(riad_lines().empty());
  EXPECT_FALSE(m().rewardedInterstitialAd);
  EXPECT_EQ(MediationHandler::riAdStatus, AdLoadingStatus::Loading);
}

TEST_F(RewardedInterstitial, ShowWithNoAdKeepsTheCallback) {
  make_manager();
  int paid = 0;
  m().ShowRewardedInterstitialAd([&] { ++paid; });
  EXPECT_THAT(riad_lines(), ElementsAre("XJ >> Admob:riad:ShowCall"));
  // The callback is stored even though there is no ad to show. The assertion ends the test before
  // an empty callback could be called.
  ASSERT_TRUE(AdmobAdsManager::NotifyReward);
  AdmobAdsManager::NotifyReward();
  EXPECT_EQ(paid, 1);
}

}  // namespace
}  // namespace rr::testing_ads

/*
 * Follows the video ad down its tiers H, M and L, and through show and close. Videos are requested
 * as interstitials under their own vad units, so failures are scripted with the Interstitial
 * format. Start-up requests no video, so a test calls LoadVideo and then runs frames for the
 * answers. The current tier is kept in static flags that outlast a close or a failure and decide
 * which unit the next LoadVideo asks.
 */
#include <gmock/gmock.h>

#include "ads/ad_manager/format_filters.hpp"
#include "ads/ads_fixture.hpp"
#include "ads/mediation/constantss.hpp"

namespace rr::testing_ads {
namespace {

using ::testing::ElementsAre;
using E = AdmobGAEvents;
using F = LocalAdFormat;

class Video : public AdsFixture {
 protected:
  // The other formats write to the same log during start-up, so only the video lines are kept for
  // comparison.
  std::vector<std::string> vad_lines() const { return only({":vad:"}, lines()); }
};

TEST_F(Video, LowDeliversAfterTwoFailuresAndTheTierStaysLow) {
  fail(F::Interstitial, "vad.H");
  fail(F::Interstitial, "vad.M");
  make_manager();
  mark();
  m().LoadVideo();
  // A request is answered in the following frame, so three tiers need three frames and the fourth
  // is spare.
  frames(4);
  EXPECT_THAT(
      vad_lines(),
      ElementsAre("XJ >> Admob:vad:LoadRequest_H_ECPM", "XJ >> Admob:vad:NoInventory :: No fill",
                  "XJ >> Admob:vad:LoadRequest_M_ECPM", "XJ >> Admob:vad:NoInventory :: No fill",
                  "XJ >> Admob:vad:LoadRequest_L_ECPM", "XJ >> Admob:vad:Loaded"));
  EXPECT_EQ(only(Fmt::Vad, events()).back(), E::VideoAdLoaded_L_ECPM);
  EXPECT_TRUE(m().IsVideoAdReady());
  EXPECT_TRUE(m().videoAd3->IsLoaded());

  // Handles taken before the show tell afterwards which object was replaced: only L, the one shown
  // and closed, while H and M stay the same objects.
  auto high = m().videoAd;
  auto medium = m().videoAd2;
  auto low = m().videoAd3;
  m().ShowVideo();
  frames(1);
  sdk->close_presented();
  frames(1);
  EXPECT_EQ(m().videoAd, high);
  EXPECT_EQ(m().videoAd2, medium);
  EXPECT_NE(m().videoAd3, low);
  // The replacement got its handlers at once, and the next request asks L again.
  EXPECT_EQ(m().videoAd3->Loaded.handler_count(), 1u);
  EXPECT_TRUE(AdmobAdsManager::Video_Low_Ecpm);
  EXPECT_FALSE(AdmobAdsManager::Video_High_Ecpm);
  mark();
  m().LoadVideo();
  frames(1);
  EXPECT_THAT(vad_lines(),
              ElementsAre("XJ >> Admob:vad:LoadRequest_L_ECPM", "XJ >> Admob:vad:Loaded"));
  EXPECT_EQ(m().videoAd3->Loaded.handler_count(), 1u);
}

TEST_F(Video, AnLowFailureLeavesTheTierAtLow) {
  sdk->set_default_answer({false, "none"});
  make_manager();
  m().LoadVideo();
  frames(4);
  EXPECT_TRUE(AdmobAdsManager::Video_Low_Ecpm);
  EXPECT_EQ(MediationHandler::vAdStatus, AdLoadingStatus::NoInventory);
  // The tier is still L, so this call asks L at once without trying H and M again. The count is 2
  // without running a frame because the request is made inside the call.
  m().LoadVideo();
  EXPECT_EQ(requests_for(F::Interstitial, "vad.L"), 2u);
}

TEST_F(Video, ShowBeforeStartUpWritesTheHighShowCallOnly) {
  make_manager(false);
  // With no Init there is no ad to show, yet the call is still logged and reported for H, the tier
  // in force at the start.
  m().ShowVideo();
  EXPECT_THAT(vad_lines(), ElementsAre("XJ >> Admob:vad:ShowCall_H_Ecpm"));
  EXPECT_THAT(only(Fmt::Vad, events()), ElementsAre(E::ShowVideoAd_H_ECPM));
}

TEST_F(Video, AHighVideoOpensAndClosesWithItsOwnLines) {
  make_manager();
  m().LoadVideo();
  frames(1);
  mark();
  m().ShowVideo();
  frames(1);
  // The flag is true only between the display and the close, and is checked again once the close
  // has been handled.
  EXPECT_TRUE(Constantss::isAdPlaying);
  sdk->close_presented();
  frames(1);
  EXPECT_THAT(vad_lines(),
              ElementsAre("XJ >> Admob:vad:ShowCall_H_Ecpm", "XJ >> Admob:vad:WillDisplay",
                          "XJ >> Admob:vad:Displayed_H_ECPM", "XJ >> Admob:vad:Closed"));
  EXPECT_THAT(only(Fmt::Vad, events()),
              ElementsAre(E::ShowVideoAd_H_ECPM, E::VideoAdWillDisplay_H_ECPM,
                          E::VideoAdDisplayed_H_ECPM, E::VideoAdClosed_High_ECPM));
  EXPECT_FALSE(Constantss::isAdPlaying);
  EXPECT_TRUE(AdmobAdsManager::Video_High_Ecpm);
}

}  // namespace
}  // namespace rr::testing_ads

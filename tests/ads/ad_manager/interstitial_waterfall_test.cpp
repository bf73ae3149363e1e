/*
 * Checks how the interstitial format moves through its tiers H, M and L, and what brings it back
 * to H. Each test scripts refusals per ad unit, makes the manager, runs frames so that answers
 * arrive, and then compares lines, events and request counts with the static tier flags and
 * status. Refusals must be queued before the request they answer, and mark() sets where the
 * compared output begins.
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

class Interstitial : public AdsFixture {
 protected:
  std::vector<std::string> iad_lines() const { return only({":iad:"}, lines()); }
  using Hook = FallbackHook<AdmobAdsManager>;
  // Equal to the entry the manager puts on a tier's hook, so count() can tell how many have
  // gathered there.
  Hook::Entry load_entry() { return {manager, &AdmobAdsManager::LoadInterstitial}; }
};

// Each refusal has its own reason, so the text after the double colon shows which tier's answer
// was handled. The failure of L resets the flags to H but sends nothing: iad.H stays at one
// request until the explicit load makes it two.
TEST_F(Interstitial, EveryTierFailingEndsTheCycleAtHighUntilTheNextRequest) {
  fail(F::Interstitial, "iad.H", "a");
  fail(F::Interstitial, "iad.M", "b");
  fail(F::Interstitial, "iad.L", "c");
  make_manager();
  frames(4);
  EXPECT_THAT(
      iad_lines(),
      ElementsAre("XJ >> Admob:iad:LoadRequest_H_Ecpm", "XJ >> Admob:iad:NoInventory_H_Ecpm :: a",
                  "XJ >> Admob:iad:LoadRequest_M_Ecpm", "XJ >> Admob:iad:NoInventory_M_Ecpm :: b",
                  "XJ >> Admob:iad:LoadRequest_L_Ecpm", "XJ >> Admob:iad:NoInventory_L_Ecpm :: c"));
  EXPECT_THAT(only(Fmt::Iad, events()),
              ElementsAre(E::LoadInterstitialHighAd, E::InterstitialAdNoInventoryHigh,
                          E::LoadInterstitialMediumAd, E::InterstitialAdNoInventoryMedium,
                          E::LoadInterstitialLowAd, E::InterstitialAdNoInventorylow));
  EXPECT_TRUE(AdmobAdsManager::Interstitial_High);
  EXPECT_FALSE(AdmobAdsManager::Interstitial_Medium || AdmobAdsManager::Interstitial_Low);
  EXPECT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::NoInventory);
  EXPECT_EQ(requests_for(F::Interstitial, "iad.H"), 1u);
  m().LoadInterstitial();
  EXPECT_EQ(requests_for(F::Interstitial, "iad.H"), 2u);
}

TEST_F(Interstitial, AccumulatedHookEntriesStillMakeOneRequestForTheNextTier) {
  // Three cycles in which H fails and M delivers and is shown: each leaves an entry on the
  // medium hook.
  for (int cycle = 0; cycle < 3; ++cycle) fail(F::Interstitial, "iad.H");
  make_manager();
  frames(2);
  for (int cycle = 1; cycle < 3; ++cycle) {
    m().ShowInterstitial();
    frames(1);
    sdk->close_presented();
    frames(1);
    m().LoadInterstitial();
    frames(3);
  }
  // Entries are not taken off once they have run: three passes from H to M leave three.
  EXPECT_EQ(AdmobAdsManager::mediumECPM.count(load_entry()), 3u);
  EXPECT_EQ(requests_for(F::Interstitial, "iad.M"), 3u);
  m().ShowInterstitial();
  frames(1);
  sdk->close_presented();
  frames(1);
  fail(F::Interstitial, "iad.H");
  m().LoadInterstitial();
  frames(3);
  // The hook now calls LoadInterstitial several times for one failure. The first call puts the
  // tier in Loading and the others return, so iad.M goes from 3 requests to 4 and no further.
  EXPECT_EQ(requests_for(F::Interstitial, "iad.M"), 4u);
  EXPECT_EQ(AdmobAdsManager::mediumECPM.count(load_entry()), 4u);
}

// Two refusals are queued for iad.H: one for the start-up cycle, one for the repeat. If each load
// subscribed again, the second refusal would be written twice.
TEST_F(Interstitial, AHighObjectRequestedAgainHandlesEachEventOnce) {
  fail(F::Interstitial, "iad.H");
  fail(F::Interstitial, "iad.M");
  fail(F::Interstitial, "iad.L");
  fail(F::Interstitial, "iad.H");
  make_manager();
  frames(4);
  mark();
  m().LoadInterstitial();
  frames(2);
  EXPECT_EQ(m().interstitial->FailedToLoad.handler_count(), 1u);
  const std::vector<std::string> written = lines();
  EXPECT_EQ(std::count(written.begin(), written.end(),
                       std::string("XJ >> Admob:iad:NoInventory_H_Ecpm :: No fill")),
            1);
}

TEST_F(Interstitial, ClosingTheMediumAdReplacesOnlyItsObjectAndAsksHighNext) {
  fail(F::Interstitial, "iad.H");
  make_manager();
  frames(3);
  auto high = m().interstitial;
  auto medium = m().interstitial2;
  m().ShowInterstitial();
  frames(1);
  sdk->close_presented();
  frames(1);
  EXPECT_EQ(m().interstitial, high);
  EXPECT_NE(m().interstitial2, medium);
  EXPECT_FALSE(m().interstitial2->IsLoaded());
  EXPECT_EQ(m().interstitial2->ad_unit_id(), "iad.M");
  EXPECT_TRUE(AdmobAdsManager::Interstitial_High);
  // Closing the M ad must not queue a load for L, as the next request starts over at H.
  EXPECT_EQ(AdmobAdsManager::lowEcpm.count(load_entry()), 0u);
  mark();
  m().LoadInterstitial();
  EXPECT_THAT(iad_lines(), ElementsAre("XJ >> Admob:iad:LoadRequest_H_Ecpm"));
}

TEST_F(Interstitial, WithoutAdsAShowWritesOnlyItsLineAndEvent) {
  // Set before the manager exists, so that start-up already sees the low memory and requests
  // nothing.
  engine.device().override_memory_mb(1024);
  make_manager();
  mark();
  m().LoadInterstitial();
  m().ShowInterstitial();
  frames(1);
  EXPECT_THAT(iad_lines(), ElementsAre("XJ >> Admob:iad:ShowCall_H_Ecpm"));
  EXPECT_THAT(only(Fmt::Iad, events()), ElementsAre(E::ShowInterstitialAdHigh));
  EXPECT_EQ(requests_for(F::Interstitial, "iad.H"), 0u);
}

// The network goes before Init, so the start-up load itself meets the offline check. The status
// stays NotLoaded, not NoInventory.
TEST_F(Interstitial, OfflineAtLoadIsSkippedSilently) {
  make_manager(false);
  engine.device().override_network(NetworkReachability::None);
  m().Init();
  frames(2);
  EXPECT_TRUE(iad_lines().empty());
  EXPECT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::NotLoaded);
}

TEST_F(Interstitial, OfflineAtShowWritesTheOfflineLinesAndStillShows) {
  make_manager();
  engine.device().override_network(NetworkReachability::None);
  mark();
  // The ad from start-up is already there, so being offline changes what is written but does not
  // stop the presentation.
  m().ShowInterstitial();
  EXPECT_THAT(lines(),
              ElementsAre("XJ >> Admob:iad:ShowCall:Offline", "XJ >> Admob_iad_ShowCall_Offline",
                          "XJ >> Admob:iad:WillDisplay"));
  EXPECT_THAT(events(), ElementsAre(E::InterstialOffline, E::InterstitialAdWillDisplayHigh));
  EXPECT_TRUE(sdk->presentation());
}

TEST_F(Interstitial, AFailureAfterTheTierMovedOnIsIgnored) {
  fail(F::Interstitial, "iad.H");
  make_manager();
  frames(3);
  ASSERT_TRUE(AdmobAdsManager::Interstitial_Medium);
  mark();
  // Raised by hand on the H object while M is current. Acting on it would write a line or move the
  // tier on from M, and the frame after it gives deferred work time to show up.
  m().interstitial->FailedToLoad.raise(SdkLoadFailure{3, "late"});
  frames(1);
  EXPECT_TRUE(lines().empty());
  EXPECT_TRUE(AdmobAdsManager::Interstitial_Medium);
}

}  // namespace
}  // namespace rr::testing_ads

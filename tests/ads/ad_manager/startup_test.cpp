/*
 * Checks what the manager does between its creation and its first loaded ads. Creation decides
 * from the device memory whether ads are on, Init starts the SDK, and the next frame handles the
 * completion, logs the adapters and sends the first requests. Their answers arrive one frame
 * later. Tests that look at single steps use make_manager(false) and call Init and the frames
 * themselves, while the others let make_manager run them.
 */
#include <gtest/gtest.h>

#include "ads/ads_fixture.hpp"
#include "ads/mediation/constantss.hpp"

namespace rr::testing_ads {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class StartUp : public AdsFixture {};

// The limit is inclusive: 512 and 1024 both give NOAds, and 1025 is the first size that gives Ads.
struct MemoryCase {
  int mb;
  AdType expected;
  const char* line;
};

class MemoryGate : public AdsFixture, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(MemoryGate, DecidesAdsAtCreationWithItsLine) {
  engine.device().override_memory_mb(GetParam().mb);
  // Passing false leaves Init out, so the memory line is the only one in the log and can be
  // matched exactly.
  make_manager(false);
  EXPECT_EQ(MediationHandler::adsStatus, GetParam().expected);
  EXPECT_THAT(lines(), ElementsAre(GetParam().line));
  EXPECT_TRUE(engine.device().keep_screen_on());
}

INSTANTIATE_TEST_SUITE_P(
    Boundary, MemoryGate,
    ::testing::Values(
        MemoryCase{1024, AdType::NOAds,
                   "XJ >> System Memory is less than or equal to 1024, Not Showing Ads"},
        MemoryCase{1025, AdType::Ads, "XJ >> System Memory is greater than 1024, Showing Ads"},
        MemoryCase{512, AdType::NOAds,
                   "XJ >> System Memory is less than or equal to 1024, Not Showing Ads"}));

// The statuses are static and would carry over between tests in one process. The fixture resets
// them in its constructor and destructor, which is why they can be checked here without a manager.
TEST_F(StartUp, BeforeAnyManagerEveryStatusIsAtRest) {
  EXPECT_EQ(MediationHandler::adsStatus, AdType::NOAds);
  EXPECT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::NotLoaded);
  EXPECT_EQ(MediationHandler::rAdStatus, AdLoadingStatus::NotLoaded);
  EXPECT_EQ(MediationHandler::smallBannerStatus, AdLoadingStatus::NotLoaded);
}

TEST_F(StartUp, CompletionLogsAdaptersThenRequestsTheFirstAdsInOrder) {
  make_manager(false);
  // Drops the memory line written at creation, so the list below starts with what Init causes.
  mark();
  m().Init();
  frames(1);
  // The order is part of the check: rewarded, small banner, medium banner, then interstitial. No
  // adapter was scripted, so the one named here is what the scripted SDK reports by itself. No
  // video request appears, since video waits for LoadVideo.
  EXPECT_THAT(lines(), ElementsAre("XJ >> Admob:Initialized",
                                   "XJ >> Adapter: MobileAdsNetworkAdapter is initialized.",
                                   "XJ >> Admob:rad:LoadRequest_H_Ecpm",
                                   "XJ >> Admob:smallBanner:LoadRequest_H_Ecpm",
                                   "XJ >> Admob:mediumBanner:LoadRequest_H_Ecpm",
                                   "XJ >> Admob:iad:LoadRequest_H_Ecpm"));
  EXPECT_THAT(
      events(),
      ElementsAre(AdmobGAEvents::Initializing, AdmobGAEvents::Initialized,
                  AdmobGAEvents::LoadRewardedAd_H_Ecpm, AdmobGAEvents::LoadSmallBanner_H_Ecpm,
                  AdmobGAEvents::LoadMediumBanner_H_Ecpm, AdmobGAEvents::LoadInterstitialHighAd));
  EXPECT_TRUE(m().isAdmobInitialized);
  EXPECT_TRUE(m().isAdmobBannerInitialized);
  mark();
  frames(1);
  // The answers come in the frame after the requests and in the same order.
  EXPECT_THAT(
      lines(),
      ElementsAre("XJ >> Admob:rad:Loaded_H_Ecpm", "XJ >> Admob:smallBanner:Loaded_H_Ecpm",
                  "XJ >> Admob:mediumBanner:Loaded_H_Ecpm", "XJ >> Admob:iad:Loaded_H_Ecpm"));
}

TEST_F(StartUp, NotReadyAdaptersAreLoggedAndLeaveTheManagerUnusable) {
  // Adapters must be added before Init, whose completion reports them. Once a test adds its own,
  // the SDK's default MobileAdsNetworkAdapter no longer appears in the log.
  sdk->add_adapter("com.partner.FirstAdapter", {SdkAdapterState::NotReady, "Timeout"});
  sdk->add_adapter("com.partner.SecondAdapter", {SdkAdapterState::NotReady, "No config"});
  make_manager(false);
  mark();
  m().Init();
  frames(2);
  // The banners are requested and loaded although no adapter is ready. The rewarded and
  // interstitial requests are the ones held back.
  EXPECT_THAT(lines(),
              ElementsAre("XJ >> Admob:Initialized",
                          "XJ >> Adapter: Timeout not ready.Name=com.partner.FirstAdapter",
                          "XJ >> Adapter: No config not ready.Name=com.partner.SecondAdapter",
                          "XJ >> Admob:smallBanner:LoadRequest_H_Ecpm",
                          "XJ >> Admob:mediumBanner:LoadRequest_H_Ecpm",
                          "XJ >> Admob:smallBanner:Loaded_H_Ecpm",
                          "XJ >> Admob:mediumBanner:Loaded_H_Ecpm"));
  EXPECT_THAT(events(), ::testing::Contains(AdmobGAEvents::AdaptersNotInitialized).Times(2));
  EXPECT_FALSE(m().isAdmobInitialized);
  // The interstitial and rewarded objects do exist at this point, so the zero request counts below
  // are not due to missing objects.
  EXPECT_TRUE(m().interstitial && m().interstitial2 && m().interstitial3);
  EXPECT_TRUE(m().rewardBasedVideoHighEcpm);
  EXPECT_EQ(requests_for(LocalAdFormat::Interstitial, "iad.H"), 0u);
  EXPECT_EQ(requests_for(LocalAdFormat::Rewarded, "rad.H"), 0u);
}

// counts tells whether a ready adapter of this name makes the manager usable. The word may stand
// at the start or the end of the name, as in MobileAdsExtras.Adapter and com.network.MobileAds,
// but its case must match, so mobileads.Adapter does not count.
struct AdapterNameCase {
  const char* name;
  bool counts;
};

class AdapterName : public AdsFixture, public ::testing::WithParamInterface<AdapterNameCase> {};

TEST_P(AdapterName, OnlyNamesHoldingOneOfTheTwoWordsMakeTheManagerUsable) {
  // The adapter is Ready in each case, so the name alone decides. This relies on the added adapter
  // taking the place of the default one, whose name would count by itself.
  sdk->add_adapter(GetParam().name, {SdkAdapterState::Ready, "Ready"});
  make_manager();
  EXPECT_EQ(m().isAdmobInitialized, GetParam().counts);
  EXPECT_EQ(m().isAdmobBannerInitialized, GetParam().counts);
  EXPECT_EQ(requests_for(LocalAdFormat::Interstitial, "iad.H"), GetParam().counts ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Names, AdapterName,
                         ::testing::Values(AdapterNameCase{"com.network.MobileAds", true},
                                           AdapterNameCase{"MobileAdsExtras.Adapter", true},
                                           AdapterNameCase{"ExampleClassAdapter", true},
                                           AdapterNameCase{"mobileads.Adapter", false},
                                           AdapterNameCase{"PartnerAdapter", false}));

TEST_F(StartUp, TestSetGivesEveryObjectTheTestIdentifiers) {
  // Must be set before make_manager, which copies it into the manager before creation runs. The
  // test units carry the same names behind "test/", so iad.H becomes test/iad.H, while the log
  // lines stay the same.
  enable_test_ads = true;
  make_manager();
  EXPECT_EQ(m().interstitial->ad_unit_id(), "test/iad.H");
  EXPECT_EQ(m().interstitial3->ad_unit_id(), "test/iad.L");
  EXPECT_EQ(m().rewardBasedVideoMediumEcpm->ad_unit_id(), "test/rad.M");
  EXPECT_EQ(m().videoAd2->ad_unit_id(), "test/vad.M");
  ASSERT_TRUE(m().SmallBanner_High_ECPM);
  EXPECT_EQ(m().SmallBanner_High_ECPM->ad_unit_id(), "test/banner.H");
  EXPECT_EQ(m().MediumBannerHighEcpm->ad_unit_id(), "test/mbanner.H");
  EXPECT_TRUE(log.contains("XJ >> Admob:iad:LoadRequest_H_Ecpm"));
}

// Loads and shows called before Init are dropped, not queued: three frames later the SDK has still
// received no request and the interstitial status has not moved.
TEST_F(StartUp, WithoutInitNothingIsEverRequested) {
  make_manager(false);
  m().LoadInterstitial();
  m().LoadRewardedVideo();
  m().ShowInterstitial();
  m().LoadVideo();
  frames(3);
  EXPECT_THAT(sdk->requests(), IsEmpty());
  EXPECT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::NotLoaded);
}

TEST_F(StartUp, ManagerSurvivesSceneLoads) {
  engine.scene_list().add("a", [](Engine& e) { e.create_object("a"); });
  engine.scene_list().add("b", [](Engine& e) { e.create_object("b"); });
  engine.load_scene("a");
  make_manager();
  // The manager was created while scene a was loaded, so loading b would normally remove it along
  // with that scene's objects. A reference to a destroyed object tests false, which is what the
  // first check below would catch.
  engine.load_scene("b");
  frames(1);
  EXPECT_TRUE(manager);
  EXPECT_EQ(engine.find_object_of_type<MediationHandler>(), manager.get());
}

}  // namespace
}  // namespace rr::testing_ads

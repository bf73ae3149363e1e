#include "ads/mediation/mediation_handler.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/mediation/constantss.hpp"
#include "platform/engine/engine.hpp"

namespace rr {
namespace {

// Records which slot each call reached, with the banner position where there is one.
class RecordingMediation : public ComponentOf<RecordingMediation, MediationHandler> {
 public:
  static constexpr const char* kTypeName = "RecordingMediation";
  std::vector<std::string> calls;

  void Init() override { calls.push_back("Init"); }
  bool IsRewardedAdReady() override { return false; }
  bool IsRewardedInterstitialAdReady() override { return false; }
  bool IsMediumBannerReady() override { return false; }
  bool IsSmallBannerReady() override { return false; }
  bool IsSmallAdaptiveBannerReady() override { return false; }
  bool IsSmallSmartBannerReady() override { return false; }
  bool IsVideoAdReady() override { return false; }
  bool IsInterstitialAdReady() override { return false; }
  void LoadSmallBanner() override {}
  void LoadMediumBanner() override {}
  void LoadSmallAdaptiveBanner() override {}
  void LoadInterstitial() override {}
  void LoadVideo() override {}
  void LoadRewardedVideo() override {}
  void LoadRewardedInterstitial() override {}
  void ShowInterstitial() override {}
  void ShowVideo() override {}
  void ShowSmallBanner(SdkBannerPosition p) override { record("ShowSmallBanner", p); }
  void ShowSmallAdaptiveBanner(SdkBannerPosition p) override {
    record("ShowSmallAdaptiveBanner", p);
  }
  void ShowSmallSmartBanner(SdkBannerPosition p) override { record("ShowSmallSmartBanner", p); }
  void ShowMediumBanner(SdkBannerPosition p) override { record("ShowMediumBanner", p); }
  void HideSmallBannerEvent() override { calls.push_back("HideSmallBannerEvent"); }
  void HideSmallAdaptiveBannerEvent() override { calls.push_back("HideSmallAdaptiveBannerEvent"); }
  void HideSmallSmartBannerEvent() override { calls.push_back("HideSmallSmartBannerEvent"); }
  void HideMediumBannerEvent() override { calls.push_back("HideMediumBannerEvent"); }
  void ShowRewardedVideo(RewardUserDelegate) override {}
  void ShowRewardedInterstitialAd(RewardUserDelegate) override {}

 private:
  void record(const char* name, SdkBannerPosition p) {
    calls.push_back(std::string(name) + ":" + std::to_string(static_cast<int>(p)));
  }
};

TEST(MediationHandler, StatusesAndFlagsStartEmpty) {
  MediationHandler::iAdStatus = AdLoadingStatus::Loaded;
  MediationHandler::adsStatus = AdType::Ads;
  Constantss::isAdPlaying = true;
  MediationHandler::reset_statuses();
  Constantss::reset();
  for (AdLoadingStatus s :
       {MediationHandler::iAdStatus, MediationHandler::smallBannerStatus,
        MediationHandler::smallAdaptiveBannerStatus, MediationHandler::smallSmartBannerStatus,
        MediationHandler::mediumBannerStatus, MediationHandler::vAdStatus,
        MediationHandler::rAdStatus, MediationHandler::riAdStatus}) {
    EXPECT_EQ(s, AdLoadingStatus::NotLoaded);
  }
  EXPECT_EQ(MediationHandler::adsStatus, AdType::NOAds);
  EXPECT_EQ(Constantss::adsRemoteConfigStatus, "1");
  EXPECT_FALSE(Constantss::isAdPlaying);
  EXPECT_TRUE(Constantss::showInterstitial);
}

TEST(MediationHandler, ForwardersReachTheirOperationWithThePosition) {
  Engine engine;
  auto obj = engine.create_object("ads");
  obj->add_component<RecordingMediation>();
  engine.flush_creation();
  MediationHandler* m = engine.find_object_of_type<MediationHandler>();
  ASSERT_NE(m, nullptr);
  m->ShowSbanner(SdkBannerPosition::Top);
  m->ShowMbanner(SdkBannerPosition::Center);
  m->hideSmallBanner();
  m->HideSmallAdaptiveBanner();
  m->hideMediumBanner();
  auto* rec = dynamic_cast<RecordingMediation*>(m);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->calls, (std::vector<std::string>{
                            "ShowSmallBanner:0", "ShowMediumBanner:6", "HideSmallBannerEvent",
                            "HideSmallAdaptiveBannerEvent", "HideMediumBannerEvent"}));
}

}  // namespace
}  // namespace rr

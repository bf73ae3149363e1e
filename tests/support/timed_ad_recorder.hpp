// A mediation object for the match tests that records every call with the scaled time it came at.
#pragma once

#include <string>
#include <vector>

#include "ads/mediation/mediation_handler.hpp"
#include "platform/engine/engine.hpp"

namespace rr::testing {

class TimedAdRecorder : public ComponentOf<TimedAdRecorder, MediationHandler> {
 public:
  static constexpr const char* kTypeName = "TimedAdRecorder";

  struct Call {
    std::string name;
    double time;
  };
  std::vector<Call> calls;

  // The names of the calls so far.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& c : calls) out.push_back(c.name);
    return out;
  }
  // The time of the last call of that name, or -1.
  double last(const std::string& name) const {
    double t = -1;
    for (auto& c : calls)
      if (c.name == name) t = c.time;
    return t;
  }
  // The time of the first call of that name, or -1.
  double first(const std::string& name) const {
    for (auto& c : calls)
      if (c.name == name) return c.time;
    return -1;
  }

  void Init() override { note("Init"); }
  bool IsRewardedAdReady() override { return false; }
  bool IsRewardedInterstitialAdReady() override { return false; }
  bool IsMediumBannerReady() override { return false; }
  bool IsSmallBannerReady() override { return false; }
  bool IsSmallAdaptiveBannerReady() override { return false; }
  bool IsSmallSmartBannerReady() override { return false; }
  bool IsVideoAdReady() override { return false; }
  bool IsInterstitialAdReady() override { return false; }
  void LoadSmallBanner() override { note("LoadSmallBanner"); }
  void LoadMediumBanner() override { note("LoadMediumBanner"); }
  void LoadSmallAdaptiveBanner() override { note("LoadSmallAdaptiveBanner"); }
  void LoadInterstitial() override { note("LoadInterstitial"); }
  void LoadVideo() override { note("LoadVideo"); }
  void LoadRewardedVideo() override { note("LoadRewardedVideo"); }
  void LoadRewardedInterstitial() override { note("LoadRewardedInterstitial"); }
  void ShowInterstitial() override { note("ShowInterstitial"); }
  void ShowVideo() override { note("ShowVideo"); }
  void ShowSmallBanner(SdkBannerPosition p) override {
    note(p == SdkBannerPosition::Top ? "ShowSmallBanner(Top)" : "ShowSmallBanner(other)");
  }
  void ShowSmallAdaptiveBanner(SdkBannerPosition) override { note("ShowSmallAdaptiveBanner"); }
  void ShowSmallSmartBanner(SdkBannerPosition) override { note("ShowSmallSmartBanner"); }
  void ShowMediumBanner(SdkBannerPosition) override { note("ShowMediumBanner"); }
  void HideSmallBannerEvent() override { note("HideSmallBannerEvent"); }
  void HideSmallAdaptiveBannerEvent() override { note("HideSmallAdaptiveBannerEvent"); }
  void HideSmallSmartBannerEvent() override { note("HideSmallSmartBannerEvent"); }
  void HideMediumBannerEvent() override { note("HideMediumBannerEvent"); }
  void ShowRewardedVideo(RewardUserDelegate) override { note("ShowRewardedVideo"); }
  void ShowRewardedInterstitialAd(RewardUserDelegate) override {
    note("ShowRewardedInterstitialAd");
  }

 private:
  void note(const char* name) { calls.push_back({name, engine().time().time}); }
};

// Adds the recorder before the screens are created; like the ad manager it outlives scene loads.
inline Ref<TimedAdRecorder> add_timed_ad_recorder(Engine& engine) {
  ObjectRef o = engine.create_object("Ads");
  engine.dont_destroy_on_load(o);
  return o->add_component<TimedAdRecorder>().ref<TimedAdRecorder>();
}

}  // namespace rr::testing

// The ad object of the screen tests: a MediationHandler that records every call, in order, with
// the scaled time it came at; banner shows carry their position ("ShowSmallBanner:0"). Nothing is
// ever ready, and a show with a reward never pays.
#pragma once

#include <string>
#include <vector>

#include "ads/mediation/mediation_handler.hpp"
#include "platform/engine/engine.hpp"

namespace rr::testing {

// The recorded name of a banner show at `position`.
inline std::string shown_at(const std::string& name, SdkBannerPosition position) {
  return name + ":" + std::to_string(static_cast<int>(position));
}

class RecordingMediation : public ComponentOf<RecordingMediation, MediationHandler> {
 public:
  static constexpr const char* kTypeName = "RecordingMediation";

  struct Call {
    std::string name;
    double time;
  };
  std::vector<Call> calls;

  // The names of the calls so far.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const Call& c : calls) out.push_back(c.name);
    return out;
  }
  // The time of the first / the last call of that name, or -1.
  double first(const std::string& name) const {
    for (const Call& c : calls)
      if (c.name == name) return c.time;
    return -1;
  }
  double last(const std::string& name) const {
    double t = -1;
    for (const Call& c : calls)
      if (c.name == name) t = c.time;
    return t;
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
  void ShowSmallBanner(SdkBannerPosition p) override { note(shown_at("ShowSmallBanner", p)); }
  void ShowSmallAdaptiveBanner(SdkBannerPosition p) override {
    note(shown_at("ShowSmallAdaptiveBanner", p));
  }
  void ShowSmallSmartBanner(SdkBannerPosition p) override {
    note(shown_at("ShowSmallSmartBanner", p));
  }
  void ShowMediumBanner(SdkBannerPosition p) override { note(shown_at("ShowMediumBanner", p)); }
  void HideSmallBannerEvent() override { note("HideSmallBannerEvent"); }
  void HideSmallAdaptiveBannerEvent() override { note("HideSmallAdaptiveBannerEvent"); }
  void HideSmallSmartBannerEvent() override { note("HideSmallSmartBannerEvent"); }
  void HideMediumBannerEvent() override { note("HideMediumBannerEvent"); }
  void ShowRewardedVideo(RewardUserDelegate) override { note("ShowRewardedVideo"); }
  void ShowRewardedInterstitialAd(RewardUserDelegate) override {
    note("ShowRewardedInterstitialAd");
  }

 private:
  void note(std::string name) { calls.push_back({std::move(name), engine().time().time}); }
};

// Adds the recording ad object; like the ad manager it outlives scene loads. Its components start
// with the next frame (or flush_creation).
inline Ref<RecordingMediation> add_recording_mediation(Engine& engine) {
  ObjectRef o = engine.create_object("AdManager");
  engine.dont_destroy_on_load(o);
  return o->add_component<RecordingMediation>().ref<RecordingMediation>();
}

}  // namespace rr::testing

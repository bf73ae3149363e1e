// A headless engine with the flow's scenes in their scene-list order (the match is an empty
// stand-in), a log capture, and a recording ad object that survives scene loads.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/mediation/mediation_handler.hpp"
#include "flow/progress/active_vehicle.hpp"
#include "flow/progress/scene_names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/ui.hpp"
#include "scenes/scene_catalog.hpp"

namespace rr::testing {

// Records every call a screen makes, in order.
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
  void LoadSmallBanner() override { calls.push_back("LoadSmallBanner"); }
  void LoadMediumBanner() override { calls.push_back("LoadMediumBanner"); }
  void LoadSmallAdaptiveBanner() override { calls.push_back("LoadSmallAdaptiveBanner"); }
  void LoadInterstitial() override { calls.push_back("LoadInterstitial"); }
  void LoadVideo() override { calls.push_back("LoadVideo"); }
  void LoadRewardedVideo() override { calls.push_back("LoadRewardedVideo"); }
  void LoadRewardedInterstitial() override { calls.push_back("LoadRewardedInterstitial"); }
  void ShowInterstitial() override { calls.push_back("ShowInterstitial"); }
  void ShowVideo() override { calls.push_back("ShowVideo"); }
  void ShowSmallBanner(SdkBannerPosition p) override {
    calls.push_back("ShowSmallBanner:" + std::to_string(static_cast<int>(p)));
  }
  void ShowSmallAdaptiveBanner(SdkBannerPosition) override {}
  void ShowSmallSmartBanner(SdkBannerPosition) override {}
  void ShowMediumBanner(SdkBannerPosition) override {}
  void HideSmallBannerEvent() override { calls.push_back("HideSmallBannerEvent"); }
  void HideSmallAdaptiveBannerEvent() override {}
  void HideSmallSmartBannerEvent() override {}
  void HideMediumBannerEvent() override {}
  void ShowRewardedVideo(RewardUserDelegate) override {}
  void ShowRewardedInterstitialAd(RewardUserDelegate) override {}
};

class FlowTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  void SetUp() override {
    progress::active_object_idx = 0;
    Log::set_stderr(false);
    SceneList& list = engine.scene_list();
    list.add(scenes::kBoot, build_boot_scene);
    list.add(scenes::kMainMenu, build_main_menu_scene);
    list.add(scenes::kGarage, build_garage_scene);
    list.add(scenes::kGamePlay, [](Engine& e) { e.create_object("match"); });
    list.add(scenes::kModeSelection, build_mode_selection_scene);
    list.add_alias(scenes::kAliasGarage, scenes::kGarage);
    engine.device().set_url_opener([this](const std::string& url) { opened.push_back(url); });
  }
  void TearDown() override { progress::active_object_idx = 0; }

  // An ad object carried over from the boot scene, as the ad manager is.
  RecordingMediation& add_mediation() {
    ObjectRef o = engine.create_object("AdManager");
    auto& m = o->add_component<RecordingMediation>();
    engine.dont_destroy_on_load(o);
    engine.flush_creation();
    mediation = m.ref<RecordingMediation>();
    return m;
  }
  std::vector<std::string> ad_calls() const {
    return mediation ? mediation->calls : std::vector<std::string>{};
  }

  void load(const char* scene) {
    engine.load_scene(scene);
    engine.frame(kFrame);
  }
  // Runs frames until `seconds` of game time have passed (at time scale 1).
  void run(float seconds) {
    int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) engine.frame(kFrame);
  }

  GameObject& object(const std::string& name) {
    ObjectRef o = engine.find_by_name(name);
    if (!o) throw std::runtime_error("no object named " + name);
    return *o;
  }
  template <class T>
  T& component(const std::string& name) {
    T* c = object(name).get_component<T>();
    if (!c) throw std::runtime_error(name + " has no such component");
    return *c;
  }
  // Presses a button as the player would: only an active, interactable one responds.
  bool press(const std::string& name) { return component<Button>(name).press(); }
  bool shown(const std::string& name) { return object(name).active_in_hierarchy(); }

  Engine engine;
  LogCapture log;
  Ref<RecordingMediation> mediation;
  std::vector<std::string> opened;
};

}  // namespace rr::testing

// A headless engine with the scripted SDK and an ad manager, for the ad manager's tests. Records
// the ad layer's log lines and reported events from the moment the manager starts.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "ads/ad_manager/admob_ads_manager.hpp"
#include "ads/analytics/admob_ga_helper.hpp"
#include "platform/ads_sdk/ads_sdk_service.hpp"
#include "platform/ads_sdk/scripted_ads_sdk.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"

namespace rr::testing_ads {

// Every unit named after its format and tier, so a test can script one tier by name.
inline AdmobId unit_ids(const std::string& prefix = "") {
  AdmobId id;
  id.ADMOB_APP_ID = prefix + "app";
  id.ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM = prefix + "iad.H";
  id.ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM = prefix + "iad.M";
  id.ADMOB_INTERTITIAL_AD_ID_LOW_ECPM = prefix + "iad.L";
  id.ADMOB_VIDEO_AD_ID_HIGH_ECPM = prefix + "vad.H";
  id.ADMOB_VIDEO_AD_ID_MEDIUM_ECPM = prefix + "vad.M";
  id.ADMOB_VIDEO_AD_ID_LOW_ECPM = prefix + "vad.L";
  id.ADMOB_BANNER_AD_ID_HIGH__ECPM = prefix + "banner.H";
  id.ADMOB_BANNER_AD_ID_MEDIUM__ECPM = prefix + "banner.M";
  id.ADMOB_BANNER_AD_ID_LOW__ECPM = prefix + "banner.L";
  id.ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM = prefix + "mbanner.H";
  id.ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM = prefix + "mbanner.M";
  id.ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM = prefix + "mbanner.L";
  id.ADMOB_REWARDED_AD_ID_High_ECPM = prefix + "rad.H";
  id.ADMOB_REWARDED_AD_ID_Medium_ECPM = prefix + "rad.M";
  id.ADMOB_REWARDED_AD_ID_Low_ECPM = prefix + "rad.L";
  id.ADMOB_REWARDED_INTERSTITIAL_AD_ID = prefix + "riad";
  return id;
}

class AdsFixture : public ::testing::Test {
 protected:
  AdsFixture() {
    AdmobAdsManager::reset_process_state();
    sdk = &use_scripted_ads_sdk(engine);
    engine.device().override_memory_mb(2048);
    engine.device().override_network(NetworkReachability::LocalAreaNetwork);
    observer_ = AdmobGA_Helper::add_observer([this](AdmobGAEvents e) {
      std::lock_guard lock(mutex_);
      events_.push_back(e);
    });
  }
  ~AdsFixture() override {
    AdmobGA_Helper::remove_observer(observer_);
    AdmobAdsManager::reset_process_state();
  }

  // Creates the manager (creation runs at once); `init` also runs Init and the frame that
  // handles the start-up completion and answers the first requests.
  AdmobAdsManager& make_manager(bool init = true) {
    ObjectRef o = engine.create_object("ads");
    AdmobAdsManager& m = o->add_component<AdmobAdsManager>();
    m.AndroidAdmob_ID = unit_ids();
    m.TestAdmob_ID = unit_ids("test/");
    m.enableTestAds = enable_test_ads;
    engine.flush_creation();
    manager = m.ref<AdmobAdsManager>();
    if (init) {
      m.Init();
      frames(2);
    }
    return m;
  }
  AdmobAdsManager& m() { return *manager; }

  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
  }
  void fail(LocalAdFormat f, const std::string& unit, const std::string& text = "No fill") {
    sdk->push_answer(f, unit, {false, text});
  }
  void fill(LocalAdFormat f, const std::string& unit) { sdk->push_answer(f, unit, {true, {}}); }

  // Forgets what was logged and reported so far.
  void mark() {
    log.clear();
    std::lock_guard lock(mutex_);
    events_.clear();
  }
  std::vector<std::string> lines() const { return log.lines(); }
  std::vector<AdmobGAEvents> events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  size_t requests_for(LocalAdFormat f, const std::string& unit) const {
    size_t n = 0;
    for (const auto& r : sdk->requests()) n += r.format == f && r.ad_unit_id == unit ? 1 : 0;
    return n;
  }

  bool enable_test_ads = false;
  Engine engine;
  LogCapture log;
  ScriptedAdsSdk* sdk = nullptr;
  Ref<AdmobAdsManager> manager;

 private:
  mutable std::mutex mutex_;
  std::vector<AdmobGAEvents> events_;
  int observer_ = 0;
};

}  // namespace rr::testing_ads

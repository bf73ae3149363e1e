#include "ads/ad_manager/add_ad_manager.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "ads/ad_manager/admob_ads_manager.hpp"
#include "ads/ad_manager/ads_settings.hpp"
#include "ads/analytics/logging.hpp"
#include "platform/engine/engine.hpp"

namespace rr {

namespace {

// "enableTestAds" of ads/ad_manager.json; false when the file or the field is missing.
bool enable_test_ads(const std::string& path) {
  std::ifstream in(path);
  if (!in) return false;
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Logging::Log(path + ": (file): expected a JSON object");
    return false;
  }
  if (!doc.contains("enableTestAds")) return false;
  if (!doc["enableTestAds"].is_boolean()) {
    Logging::Log(path + ": enableTestAds: expected true or false");
    return false;
  }
  return doc["enableTestAds"].get<bool>();
}

}  // namespace

AdmobId admob_id_in_use(Engine& engine) {
  if (AdmobAdsManager* m = engine.find_object_of_type<AdmobAdsManager>(true)) return m->ADMOB_ID();
  const AdsSettings& settings = engine.service<AdsSettings>();
  const bool test =
      enable_test_ads(settings.data_folder + "/ads/ad_manager.json") || settings.use_test_ad_units;
  std::string error;
  auto sets = load_admob_ids(settings.data_folder + "/ads/admob_ids.json", error);
  if (!sets) return {};
  return test ? sets->test : sets->android;
}

Ref<AdmobAdsManager> add_ad_manager(Engine& engine) {
  if (AdmobAdsManager* existing = engine.find_object_of_type<AdmobAdsManager>(true))
    return existing->ref<AdmobAdsManager>();
  const AdsSettings& settings = engine.service<AdsSettings>();
  ObjectRef object = engine.create_object(kAdManagerObjectName);
  AdmobAdsManager& m = object->add_component<AdmobAdsManager>();
  m.enableTestAds =
      enable_test_ads(settings.data_folder + "/ads/ad_manager.json") || settings.use_test_ad_units;
  std::string error;
  if (auto sets = load_admob_ids(settings.data_folder + "/ads/admob_ids.json", error)) {
    m.AndroidAdmob_ID = sets->android;
    m.IosAndroid_ID = sets->ios;
    m.TestAdmob_ID = sets->test;
  } else {
    Logging::Log(error);
  }
  return m.ref<AdmobAdsManager>();
}

}  // namespace rr

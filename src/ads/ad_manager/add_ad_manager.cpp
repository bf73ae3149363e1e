/*
 * Creates the ad manager object and tells which ad unit ids are in force. Both entry points look
 * for an existing AdmobAdsManager first; without one they take the engine's AdsSettings and read
 * two data files under its folder. Either the settings file or the run's settings can turn test
 * ads on, and neither can switch off the other's choice.
 */
#include "ads/ad_manager/add_ad_manager.hpp"

#include "ads/ad_manager/ad_manager_file.hpp"
#include "ads/ad_manager/admob_ads_manager.hpp"
#include "ads/ad_manager/ads_settings.hpp"
#include "platform/data/data_fault.hpp"
#include "platform/engine/engine.hpp"

namespace rr {

namespace {

AdManagerFile ad_manager_file(const AdsSettings& settings) {
  return read_or_defaults(
      [&] { return load_ad_manager_file(settings.data_folder + "/" + kAdManagerFile); },
      "test ads follow the run's choice");
}

AdmobIdSets admob_id_sets(const AdsSettings& settings) {
  return read_or_defaults(
      [&] { return load_admob_ids(settings.data_folder + "/ads/admob_ids.json"); },
      "the ad manager has no ad unit ids");
}

}  // namespace

// Also answers before a manager exists, using the same test rule as add_ad_manager; with test off
// it picks the Android set.
AdmobId admob_id_in_use(Engine& engine) {
  if (AdmobAdsManager* m = engine.find_object_of_type<AdmobAdsManager>(true)) return m->ADMOB_ID();
  const AdsSettings& settings = engine.service<AdsSettings>();
  const bool test = ad_manager_file(settings).enableTestAds || settings.use_test_ad_units;
  AdmobIdSets sets = admob_id_sets(settings);
  return test ? sets.test : sets.android;
}

Ref<AdmobAdsManager> add_ad_manager(Engine& engine) {
  // Repeated calls return the manager already there, with its fields left as they are.
  if (AdmobAdsManager* existing = engine.find_object_of_type<AdmobAdsManager>(true))
    return existing->ref<AdmobAdsManager>();
  const AdsSettings& settings = engine.service<AdsSettings>();
  ObjectRef object = engine.create_object(kAdManagerObjectName);
  AdmobAdsManager& m = object->add_component<AdmobAdsManager>();
  m.enableTestAds = ad_manager_file(settings).enableTestAds || settings.use_test_ad_units;
  AdmobIdSets sets = admob_id_sets(settings);
  m.AndroidAdmob_ID = sets.android;
  m.IosAndroid_ID = sets.ios;
  m.TestAdmob_ID = sets.test;
  return m.ref<AdmobAdsManager>();
}

}  // namespace rr

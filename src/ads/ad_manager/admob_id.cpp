#include "ads/ad_manager/admob_id.hpp"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

namespace rr {

namespace {

using Member = std::string AdmobId::*;

constexpr std::array<std::pair<const char*, Member>, 17> kFields{{
    {"ADMOB_APP_ID", &AdmobId::ADMOB_APP_ID},
    {"ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM", &AdmobId::ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM},
    {"ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM", &AdmobId::ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM},
    {"ADMOB_INTERTITIAL_AD_ID_LOW_ECPM", &AdmobId::ADMOB_INTERTITIAL_AD_ID_LOW_ECPM},
    {"ADMOB_VIDEO_AD_ID_HIGH_ECPM", &AdmobId::ADMOB_VIDEO_AD_ID_HIGH_ECPM},
    {"ADMOB_VIDEO_AD_ID_MEDIUM_ECPM", &AdmobId::ADMOB_VIDEO_AD_ID_MEDIUM_ECPM},
    {"ADMOB_VIDEO_AD_ID_LOW_ECPM", &AdmobId::ADMOB_VIDEO_AD_ID_LOW_ECPM},
    {"ADMOB_BANNER_AD_ID_HIGH__ECPM", &AdmobId::ADMOB_BANNER_AD_ID_HIGH__ECPM},
    {"ADMOB_BANNER_AD_ID_MEDIUM__ECPM", &AdmobId::ADMOB_BANNER_AD_ID_MEDIUM__ECPM},
    {"ADMOB_BANNER_AD_ID_LOW__ECPM", &AdmobId::ADMOB_BANNER_AD_ID_LOW__ECPM},
    {"ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM", &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM},
    {"ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM", &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM},
    {"ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM", &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM},
    {"ADMOB_REWARDED_AD_ID_High_ECPM", &AdmobId::ADMOB_REWARDED_AD_ID_High_ECPM},
    {"ADMOB_REWARDED_AD_ID_Medium_ECPM", &AdmobId::ADMOB_REWARDED_AD_ID_Medium_ECPM},
    {"ADMOB_REWARDED_AD_ID_Low_ECPM", &AdmobId::ADMOB_REWARDED_AD_ID_Low_ECPM},
    {"ADMOB_REWARDED_INTERSTITIAL_AD_ID", &AdmobId::ADMOB_REWARDED_INTERSTITIAL_AD_ID},
}};

bool read_set(const nlohmann::json& doc, const char* key, AdmobId& out, const std::string& path,
              std::string& error) {
  if (!doc.contains(key)) return true;
  const nlohmann::json& set = doc.at(key);
  if (!set.is_object()) {
    error = path + ": " + key + ": expected an object of ad unit ids";
    return false;
  }
  for (auto it = set.begin(); it != set.end(); ++it) {
    const auto* field = std::find_if(kFields.begin(), kFields.end(),
                                     [&](const auto& f) { return it.key() == f.first; });
    if (field == kFields.end()) {
      error = path + ": " + key + "." + it.key() + ": not a field of an ad unit set";
      return false;
    }
    if (!it.value().is_string()) {
      error = path + ": " + key + "." + it.key() + ": expected a text";
      return false;
    }
    out.*(field->second) = it.value().get<std::string>();
  }
  return true;
}

}  // namespace

std::optional<AdmobIdSets> load_admob_ids(const std::string& path, std::string& error) {
  error.clear();
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = path + ": (file): expected a JSON object";
    return std::nullopt;
  }
  AdmobIdSets sets;
  if (!read_set(doc, "android", sets.android, path, error) ||
      !read_set(doc, "ios", sets.ios, path, error) ||
      !read_set(doc, "test", sets.test, path, error))
    return std::nullopt;
  return sets;
}

}  // namespace rr

/*
 * Reads the ad unit file into three records of texts, using one table that ties each field name to
 * a member. The reader walks the fields present in the file and not the table, so a missing field
 * keeps its empty default while an unknown one is noticed.
 */
#include "ads/ad_manager/admob_id.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/data/data_file.hpp"

namespace rr {

namespace {

using Member = std::string AdmobId::*;

// A new AdmobId field needs an entry here, or the reader reports it as unknown. Names must match
// the file exactly, double underscores included. The count has to equal the number of entries: a
// larger one leaves null names, which the comparison in read_set cannot take.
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

void read_set(const DataNode& root, const char* key, AdmobId& out) {
  for (const auto& member : root.object(key, false).members()) {
    const auto& name = member.first;
    const auto& value = member.second;
    const auto* field = std::find_if(kFields.begin(), kFields.end(),
                                     [&](const auto& f) { return name == f.first; });
    // The fault is raised on the value itself and nothing is stored, so a misspelled "ADMOB_APPID"
    // is reported and not mistaken for a missing field.
    if (field == kFields.end())
      value.fail("a field of an ad unit set (ADMOB_APP_ID, ...)", "an unknown field");
    else
      out.*(field->second) = value.as_text("");
  }
}

}  // namespace

// The sets are read independently: a text given only under "android" is not carried over to
// "test".
AdmobIdSets load_admob_ids(const std::string& path) {
  return read_data_file(path, [](DataNode root) {
    AdmobIdSets sets;
    read_set(root, "android", sets.android);
    read_set(root, "ios", sets.ios);
    read_set(root, "test", sets.test);
    return sets;
  });
}

}  // namespace rr

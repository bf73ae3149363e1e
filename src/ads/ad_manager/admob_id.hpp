// The ad unit identifiers of one platform, or of the test set. Plain record; every field is a
// text and defaults to empty.
#pragma once

#include <string>

namespace rr {

struct AdmobId {
  std::string ADMOB_APP_ID;
  std::string ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM;
  std::string ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM;
  std::string ADMOB_INTERTITIAL_AD_ID_LOW_ECPM;
  std::string ADMOB_VIDEO_AD_ID_HIGH_ECPM;
  std::string ADMOB_VIDEO_AD_ID_MEDIUM_ECPM;
  std::string ADMOB_VIDEO_AD_ID_LOW_ECPM;
  std::string ADMOB_BANNER_AD_ID_HIGH__ECPM;
  std::string ADMOB_BANNER_AD_ID_MEDIUM__ECPM;
  std::string ADMOB_BANNER_AD_ID_LOW__ECPM;
  std::string ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM;
  std::string ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM;
  std::string ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM;
  std::string ADMOB_REWARDED_AD_ID_High_ECPM;
  std::string ADMOB_REWARDED_AD_ID_Medium_ECPM;
  std::string ADMOB_REWARDED_AD_ID_Low_ECPM;
  std::string ADMOB_REWARDED_INTERSTITIAL_AD_ID;
};

// The three sets of the ad unit configuration file.
struct AdmobIdSets {
  AdmobId android;
  AdmobId ios;
  AdmobId test;
};

// Reads and validates the ad unit configuration: an object with the sets "android", "ios" and
// "test", each an object of AdmobId fields holding texts. A missing set or field stays empty; an
// unknown field or a value that is not a text is a fault. A file with a fault is refused:
// DataError names the file and every field at fault.
AdmobIdSets load_admob_ids(const std::string& path);

}  // namespace rr

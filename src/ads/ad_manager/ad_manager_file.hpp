// The ad manager's own settings, ads/ad_manager.json of the data folder:
//   { "enableTestAds": false, "analytics_file": "" }
// Both fields are optional; an empty analytics file means none.
#pragma once

#include <string>

namespace rr {

struct AdManagerFile {
  bool enableTestAds = false;
  std::string analytics_file;
};

inline constexpr const char* kAdManagerFile = "ads/ad_manager.json";

// A file with a fault is refused: DataError names the file and every field at fault.
AdManagerFile load_ad_manager_file(const std::string& path);

}  // namespace rr

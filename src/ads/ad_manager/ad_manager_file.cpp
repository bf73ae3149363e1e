/*
 * Turns a settings file into an AdManagerFile, passing the struct's own defaults as fallbacks for
 * fields left out.
 */
#include "ads/ad_manager/ad_manager_file.hpp"

#include "platform/data/data_file.hpp"

namespace rr {

AdManagerFile load_ad_manager_file(const std::string& path) {
  return read_data_file(path, [](DataNode root) {
    AdManagerFile f;
    f.enableTestAds = root.boolean("enableTestAds", f.enableTestAds);
    f.analytics_file = root.text("analytics_file", f.analytics_file);
    return f;
  });
}

}  // namespace rr

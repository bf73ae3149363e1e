#include "ads/ad_manager/ads_settings.hpp"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ads/analytics/admob_ga_helper.hpp"
#include "ads/analytics/logging.hpp"
#include "platform/ads_sdk/ads_sdk_service.hpp"
#include "platform/ads_sdk/simulated_ad_network.hpp"
#include "platform/engine/data_dir.hpp"

namespace rr {

AdsSettings::AdsSettings(Engine&) : data_folder(default_ads_data_folder()) {}

std::string default_ads_data_folder() {
  return data_dir();
}

namespace {

// The analytics file named by the environment or by ads/ad_manager.json; empty: none.
std::string analytics_file(const std::string& data_folder, bool& ok) {
  if (const char* env = std::getenv("RR_ANALYTICS_FILE"); env && *env) return env;
  const std::string path = data_folder + "/ads/ad_manager.json";
  std::ifstream in(path);
  if (!in) return {};
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Logging::Log(path + ": (file): expected a JSON object");
    ok = false;
    return {};
  }
  if (!doc.contains("analytics_file")) return {};
  if (!doc["analytics_file"].is_string()) {
    Logging::Log(path + ": analytics_file: expected a text");
    ok = false;
    return {};
  }
  return doc["analytics_file"].get<std::string>();
}

}  // namespace

bool choose_ads_sdk(Engine& engine, AdsSdkChoice choice, const std::string& data_folder,
                    uint64_t seed) {
  AdsSettings& settings = engine.service<AdsSettings>();
  settings.data_folder = data_folder;
  settings.use_test_ad_units = choice == AdsSdkChoice::SimulatedTest;
  bool ok = true;
  AdmobGA_Helper::set_sink_file(analytics_file(data_folder, ok));
  switch (choice) {
    case AdsSdkChoice::None:
      engine.service<AdsSdkService>().set_sdk(nullptr);
      break;
    case AdsSdkChoice::Scripted:
      use_scripted_ads_sdk(engine);
      break;
    case AdsSdkChoice::Simulated:
    case AdsSdkChoice::SimulatedTest: {
      const std::string path =
          data_folder + (choice == AdsSdkChoice::Simulated ? "/ads/simulated_network.json"
                                                           : "/ads/simulated_network_test.json");
      std::string error;
      SimulatedNetworkConfig config;
      if (auto loaded = load_simulated_network_config(path, error)) {
        config = std::move(*loaded);
      } else {
        Logging::Log(error);
        ok = false;
      }
      config.seed ^= seed;
      use_simulated_ad_network(engine, std::move(config));
      break;
    }
  }
  return ok;
}

}  // namespace rr

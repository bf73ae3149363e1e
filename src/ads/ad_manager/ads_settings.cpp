/*
 * Applies the chosen advertising set-up to an engine: it records the folder and the test flag in a
 * service, points analytics at its file and installs the SDK. Data faults do not stop it; they are
 * logged, defaults stay in place, and one flag passed through the reads becomes the result. It
 * belongs before the ad manager is added, which is configured from these settings.
 */
#include "ads/ad_manager/ads_settings.hpp"

#include <cstdlib>
#include <vector>

#include "ads/ad_manager/ad_manager_file.hpp"
#include "ads/analytics/admob_ga_helper.hpp"
#include "ads/analytics/logging.hpp"
#include "platform/ads_sdk/ads_sdk_service.hpp"
#include "platform/ads_sdk/simulated_ad_network.hpp"
#include "platform/data/data_fault.hpp"
#include "platform/engine/data_dir.hpp"

namespace rr {

AdsSettings::AdsSettings(Engine&) : data_folder(default_ads_data_folder()) {}

std::string default_ads_data_folder() {
  return data_dir();
}

namespace {

// Runs `read`; a fault is logged, a line each, and makes `ok` false.
template <class Read>
void read_logging_faults(bool& ok, Read&& read) {
  // `ok` is only ever lowered, so a later good read cannot hide an earlier fault.
  std::vector<DataFault> faults;
  if (collect_faults(faults, read)) return;
  for (const DataFault& f : faults) Logging::Log(f.text());
  ok = false;
}

// The analytics file named by the environment or by ads/ad_manager.json; empty: none.
std::string analytics_file(const std::string& data_folder, bool& ok) {
  // A variable that is set but empty counts as unset. When it names a file, ads/ad_manager.json is
  // not read here, so its faults cannot affect `ok`.
  if (const char* env = std::getenv("RR_ANALYTICS_FILE"); env && *env) return env;
  AdManagerFile file;
  read_logging_faults(ok, [&] { file = load_ad_manager_file(data_folder + "/" + kAdManagerFile); });
  return file.analytics_file;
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
      SimulatedNetworkConfig config;
      read_logging_faults(ok, [&] { config = load_simulated_network_config(path); });
      // Exclusive or, so a seed of 0 keeps the file's own: 12 ^ 0 is 12, while 12 ^ 5 is 9.
      config.seed ^= seed;
      use_simulated_ad_network(engine, std::move(config));
      break;
    }
  }
  return ok;
}

}  // namespace rr

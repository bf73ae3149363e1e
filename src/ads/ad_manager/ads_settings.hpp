// How a run's advertising layer is set up: which SDK serves the engine, where the ad data files
// are, whether the test ad units are used. Kept as an engine service so the boot scene's ad
// manager finds what the game set-up chose. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/engine.hpp"

namespace rr {

enum class AdsSdkChoice {
  None,           // no SDK: Init logs one line and nothing is ever requested
  Scripted,       // tests and scenarios decide every answer
  Simulated,      // the simulated network with the production ad unit set
  SimulatedTest,  // the simulated network with the test ad unit set
};

class AdsSettings : public Service {
 public:
  explicit AdsSettings(Engine&);

  std::string data_folder;         // holds ads/admob_ids.json and the other ad files
  bool use_test_ad_units = false;  // set for SimulatedTest; added to the scene's enableTestAds
};

// The data folder when none is set: the game's data folder (platform/engine/data_dir.hpp).
std::string default_ads_data_folder();

// Chooses the engine's SDK. The simulated network reads ads/simulated_network.json (or
// ads/simulated_network_test.json) from `data_folder` and mixes `seed` into the file's seed. A bad
// file logs a line per fault naming the file and the field, and the network runs on default
// settings.
// Also names the analytics file of ads/ad_manager.json ("analytics_file"), unless
// $RR_ANALYTICS_FILE names one. Returns false when a file was at fault.
bool choose_ads_sdk(Engine& engine, AdsSdkChoice choice, const std::string& data_folder,
                    uint64_t seed);

}  // namespace rr

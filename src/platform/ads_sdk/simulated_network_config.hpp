// The simulated ad network's settings, read from a data file: the adapters it reports at start-up
// and, per ad unit (or by default), how often a request fills, how long an answer takes, the
// failure texts it answers with and how long a shown ad stays up.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/ads_sdk/sdk_adapter_status.hpp"

namespace rr {

struct SimulatedUnitConfig {
  double fill_rate = 0.9;
  double latency_min = 0.2;  // seconds
  double latency_max = 1.0;
  double show_seconds = 5.0;
  std::vector<std::string> failure_texts{"No fill."};
};

struct SimulatedNetworkConfig {
  uint64_t seed = 0x5eed;
  double init_seconds = 0.5;
  SdkAdapterStatusMap adapters{{"MobileAdsNetworkAdapter", {SdkAdapterState::Ready, "Ready"}}};
  SimulatedUnitConfig defaults;
  std::map<std::string, SimulatedUnitConfig> ad_units;

  const SimulatedUnitConfig& unit(const std::string& ad_unit_id) const;
};

// Reads and validates the file. A file with a fault is refused: DataError names the file and
// every field at fault.
SimulatedNetworkConfig load_simulated_network_config(const std::string& path);

}  // namespace rr

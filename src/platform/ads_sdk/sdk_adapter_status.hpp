// What the SDK reports about each mediation adapter when it has started.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace rr {

enum class SdkAdapterState : int32_t {
  NotReady = 0,
  Ready = 1,
};

struct SdkAdapterStatus {
  SdkAdapterState state = SdkAdapterState::NotReady;
  std::string description;
};

// Adapter class name to status, in the order the SDK lists its adapters.
using SdkAdapterStatusMap = std::vector<std::pair<std::string, SdkAdapterStatus>>;

}  // namespace rr

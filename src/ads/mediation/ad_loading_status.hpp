// The load state of one ad format, shared by every screen through MediationHandler.
#pragma once

#include <cstdint>

namespace rr {

enum class AdLoadingStatus : int32_t {
  NotLoaded = 0,
  Loading = 1,
  Loaded = 2,
  NoInventory = 3,
};

}  // namespace rr

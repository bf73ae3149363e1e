// The vehicle shown in the garage, handed to the match in memory (not saved): 0 at every process
// start, kept across scene loads. Read as VehicleSelection_687::activeObjectIdx.
#pragma once

#include <cstdint>

namespace rr::progress {

inline int32_t active_object_idx = 0;

}  // namespace rr::progress

// Game time: scaled time stands still while the time scale is 0; unscaled time always runs.
#pragma once

#include <cstdint>

namespace rr {

struct Clock {
  double time = 0;           // scaled seconds since the engine started
  double unscaled_time = 0;  // real seconds since the engine started
  float delta = 0;           // scaled seconds of this frame
  float unscaled_delta = 0;  // real seconds of this frame
  float time_scale = 1;
  uint64_t frame_count = 0;
  float fixed_delta = 1.0f / 60.0f;  // the physics step
};

}  // namespace rr

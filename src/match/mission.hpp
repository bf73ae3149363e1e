// One level's mission: how many AI cars it spawns (and the destroyed-car target), the checkpoint
// target and the starting value of the match clock.
#pragma once

#include <cstdint>

namespace rr {

struct Mission {
  int32_t Enemy = 0;
  int32_t chasepoint = 0;
  float matchtime = 90;
};

}  // namespace rr

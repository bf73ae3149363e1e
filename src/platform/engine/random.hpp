// The shared uniform random generator. Seedable, so a run replays exactly; its draws do not depend
// on the standard library's distributions, which differ between implementations.
#pragma once

#include <cstdint>

namespace rr {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed);
  void seed(uint64_t seed);
  // Whole number in [low, high); returns low when the range is empty.
  int32_t range(int32_t low, int32_t high);
  // Float in [low, high] (both ends included).
  float range(float low, float high);
  // Value in [0, 1].
  float value();
  uint64_t next_u64();

 private:
  uint64_t state_[2];
};

}  // namespace rr

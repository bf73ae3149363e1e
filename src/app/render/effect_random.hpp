// The effects' own random stream (xorshift): cheap, seeded per user, and never the game's shared
// random stream, so what the picture does can never change how the game plays.
#pragma once

#include <cstdint>

namespace rr::app {

class EffectRandom {
 public:
  explicit EffectRandom(uint32_t seed) : state_(seed ? seed : 1u) {}
  // 0..1.
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ & 0xffffff) / static_cast<float>(0x1000000);
  }

 private:
  uint32_t state_;
};

}  // namespace rr::app

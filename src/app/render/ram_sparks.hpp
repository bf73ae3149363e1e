// Sparks where two cars ram each other: a burst of hot specks flung out of the contact that fall
// and cool within half a second, more for a harder blow.
#pragma once

#include <cstdint>

#include "app/render/effect_random.hpp"
#include "app/render/particles.hpp"

namespace rr::app {

class RamSparks {
 public:
  // A burst at `at` for a blow that took `amount` health.
  void burst(const Vec3& at, int amount, Particles& particles);

 private:
  float rnd() { return random_.next(); }
  EffectRandom random_{0x1b873593u};
};

}  // namespace rr::app

/*
 * Turns linear progress into eased progress, with no state kept between calls.
 */
#include "platform/tween/easing.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/math.hpp"

namespace rr {

float ease(Ease e, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Without this return ElasticOut would end near 1.0005, since its sine is still 0.5 there,
  // scaled by 2^-10.
  if (t >= 1.0f) return 1.0f;
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::Default:
    case Ease::QuadOut:
      // Fast start, slow finish: t = 0.5 already gives 1 - 0.25 = 0.75.
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::SineInOut:
      return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::ElasticOut: {
      if (t <= 0.0f) return 0.0f;
      const float c4 = (2.0f * kPi) / 3.0f;
      return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
    }
    case Ease::Spring:
      // Overshoots and settles: a damped sine on top of the straight line.
      return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) *
             (1.0f + (1.2f * (1.0f - t)));
  }
  return t;
}

}  // namespace rr

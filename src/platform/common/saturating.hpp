// Whole-dollar and counter arithmetic that stops at the 32-bit limits instead of wrapping.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace rr {

inline int32_t clamp_to_int32(int64_t v) {
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v > kMax ? kMax : (v < kMin ? kMin : v));
}

inline int32_t saturating_add(int32_t a, int32_t b) {
  return clamp_to_int32(static_cast<int64_t>(a) + b);
}

// Truncation toward zero (2.9 -> 2, -2.9 -> -2); NaN reads as 0 and values beyond the 32-bit range
// stop at its ends, where a plain conversion would be undefined.
inline int32_t truncate_to_int32(float v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

}  // namespace rr

// The screen anchor of a banner view, as the advertising SDK knows it.
#pragma once

#include <cstdint>

namespace rr {

enum class SdkBannerPosition : int32_t {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6,
};

}  // namespace rr

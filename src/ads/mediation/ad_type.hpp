// Whether this device gets interstitial, video and banner ads (rewarded formats ignore it).
#pragma once

#include <cstdint>

namespace rr {

enum class AdType : int32_t {
  NOAds = 0,
  Ads = 1,
};

}  // namespace rr

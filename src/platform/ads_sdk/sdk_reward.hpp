// The reward a rewarded ad reports as earned.
#pragma once

#include <string>

namespace rr {

struct SdkReward {
  std::string type;
  double amount = 0;
};

}  // namespace rr

// The level-complete reward: checkpoints × 20 + destroyed cars × 200 + the mission reward, in whole
// dollars, stopping at the 32-bit limit instead of wrapping; and the log line that states it, which
// the headless demo and the soak read back.
#pragma once

#include <cstdint>

#include "platform/common/saturating.hpp"

namespace rr {

inline constexpr int32_t kCheckpointReward = 20;
inline constexpr int32_t kDestroyedCarReward = 200;
inline constexpr const char* kRewardLine = "reward :";

inline int32_t level_reward(int32_t checkPoints, int32_t destroyedCars, int32_t missionReward) {
  return clamp_to_int32(static_cast<int64_t>(checkPoints) * kCheckpointReward +
                        static_cast<int64_t>(destroyedCars) * kDestroyedCarReward + missionReward);
}

}  // namespace rr

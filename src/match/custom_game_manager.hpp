// The match counters and the reward constant, one object for the whole process: created on first
// use, never destroyed, so the values survive scene loads. Main thread only.
#pragma once

#include <cstdint>

namespace rr {

class CustomGameManager {
 public:
  // The single object, created with the initial values below on first use.
  static CustomGameManager& Instance();

  int32_t totalAICarsInMission = 4;
  int32_t destroyedCars = 0;
  int32_t checkPoints = 0;
  int32_t Totalcheckpoints = 0;
  int32_t missionReward = 1000;
  float missionTime = 90;

  // Puts every field back to its initial value, as in a fresh process (tests use it between cases).
  static void reset();
};

}  // namespace rr

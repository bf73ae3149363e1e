// The match counts as both result dialogs show them.
#pragma once

#include <string>

#include "match/custom_game_manager.hpp"
#include "platform/engine/ui.hpp"

namespace rr {

// The trailing space separates the prefix from the number that follows.
inline constexpr const char* kCheckpointsPrefix = "CHECKPOINTS : ";
inline constexpr const char* kDestroyedCarsPrefix = "DESTROYED CARS : ";

// A null label is skipped and the other is still written. With 4 checkpoints passed the first
// reads "CHECKPOINTS : 4".
inline void show_result_counts(Text* checkpoints, Text* destroyed,
                               const CustomGameManager& counters) {
  if (checkpoints) checkpoints->text = kCheckpointsPrefix + std::to_string(counters.checkPoints);
  if (destroyed) destroyed->text = kDestroyedCarsPrefix + std::to_string(counters.destroyedCars);
}

}  // namespace rr

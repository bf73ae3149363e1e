/*
 * Keeps the counters in a function-local static; reset() assigns over it, so references already
 * held stay valid.
 */
#include "match/custom_game_manager.hpp"

namespace rr {

CustomGameManager& CustomGameManager::Instance() {
  static CustomGameManager manager;
  return manager;
}

void CustomGameManager::reset() {
  Instance() = CustomGameManager();
}

}  // namespace rr

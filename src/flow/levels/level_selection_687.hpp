// The level list: unlocks the buttons up to "UnlockedLevel", pulses the newest one, stores the
// chosen level in "Level", starts the match 1.0 s after play, and goes back to the garage.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/handles.hpp"
#include "platform/engine/ui.hpp"

namespace rr {

class LevelSelection_687 : public ComponentOf<LevelSelection_687> {
 public:
  static constexpr const char* kTypeName = "LevelSelection_687";
  static void describe(TypeBuilder<LevelSelection_687>& t);

  static constexpr float kPlayDelay = 1.0f;
  static constexpr size_t kLockOverlayChild = 1;

  ObjectRef PlayButton;
  ObjectRef loading;
  // In level order; each button's child 1 is its lock overlay, and each carries a disabled
  // bubbleEffect.
  std::vector<ObjectRef> levelsHolder;
  Ref<Text> TotalEarning;
  int32_t unlockLevelNum = 0;

  void awake() override;
  void start() override;

  void LoadLevel(int32_t levelNum);
  void play();
  void PlayOnDelay();
  void Bact_To_VS();
};

}  // namespace rr

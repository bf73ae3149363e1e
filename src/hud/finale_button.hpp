// The way from the last level's completion to the game-over screen: the control beside the
// congratulation marks the match as completed on the HUD and lets the HUD's own calculation take
// the player to the results scene, which pays the completion bonus.
#pragma once

#include "hud/ui_manager_687.hpp"
#include "platform/engine/component.hpp"

namespace rr {

class FinaleButton : public ComponentOf<FinaleButton> {
 public:
  static constexpr const char* kTypeName = "FinaleButton";
  static void describe(TypeBuilder<FinaleButton>& t);

  Ref<UIManager_687> hud;

  // Once only: a second press while the scene changes does nothing.
  void Finale();

 private:
  bool pressed_ = false;
};

}  // namespace rr

// The dialog on the level-failed panel. When the panel is shown it shows the match counts and a
// zero reward, resets the counters and freezes the match; nothing is saved. Its Restart and Home
// buttons lead on through the advertising break.
#pragma once

#include "ads/mediation/mediation_handler.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/ui.hpp"

namespace rr {

class LevelFailedDialog_687 : public ComponentOf<LevelFailedDialog_687> {
 public:
  static constexpr const char* kTypeName = "LevelFailedDialog_687";
  static void describe(TypeBuilder<LevelFailedDialog_687>& t);

  Ref<Text> checkPointsText;
  Ref<Text> destroyedCarsText;
  Ref<Text> rewardText;
  ObjectRef LoadingScreen;
  Ref<MediationHandler> handler;
  ObjectRef ShowingADImage;

  void ReStart();
  void GoHome();
  void Next();
  void ShowIAD();
  void LoadIAD();
  void CallRestart();
  void CallMenu();
  void timee();
  void LoadMainMenu();
  void RestartGame();

  void awake() override;
  void on_enable() override;

 private:
};

}  // namespace rr

// The dialog on the level-complete panel. When the panel is shown it unlocks the next level, pays
// the reward into the saved balance (both in one store transaction), shows the match counts,
// resets the counters and freezes the match; its Next, Restart and Home buttons lead on through
// the advertising break.
#pragma once

#include "ads/mediation/mediation_handler.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/ui.hpp"

namespace rr {

class LevelCompleteDialog_687 : public ComponentOf<LevelCompleteDialog_687> {
 public:
  static constexpr const char* kTypeName = "LevelCompleteDialog_687";
  static void describe(TypeBuilder<LevelCompleteDialog_687>& t);

  Ref<Text> checkPointsText;
  Ref<Button> NextButton;
  ObjectRef CongratulationText;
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
  void CallNext();
  void timee();
  void LoadMainMenu();
  void RestartGame();

  void awake() override;
  void on_enable() override;

 private:
  void shown();
};

}  // namespace rr

// The in-match overlay: level and target texts, the widgets other match components write into
// (health bar, destroyed-car counter, fire button, driving controls), the pause menu with its
// restart and return-to-menu breaks, and the two result flags that lead to the game-over scene.
// Reached through `instance`.
#pragma once

#include <cstdint>

#include "ads/mediation/mediation_handler.hpp"
#include "match/match_display.hpp"
#include "platform/engine/audio.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/ui.hpp"

namespace rr {

class UIManager_687 : public ComponentOf<UIManager_687>, public MatchDisplay {
 public:
  static constexpr const char* kTypeName = "UIManager_687";
  static void describe(TypeBuilder<UIManager_687>& t);

  static inline Ref<UIManager_687> instance;

  ObjectRef pauseMenu;
  ObjectRef loading;
  ObjectRef gameComplete;
  ObjectRef gameFailed;
  ObjectRef FireButton;
  ObjectRef PlayerControl;
  Ref<Text> lEVEL;
  Ref<Text> TotalEnemyPlayer;
  Ref<Text> destroyenemy;
  Ref<Image> PlayerHP;
  bool isPause = false;
  bool gameOver = false;
  bool endPosition = false;
  int32_t levelNum = 0;
  bool isExit = false;
  ObjectRef LoadingScreen;
  Ref<AudioSource> Soundsource;
  Ref<MediationHandler> handler;
  ObjectRef ShowingADImage;
  // The HUD's pause button: interactable only while the match may be paused.
  Ref<Button> PauseButton;

  void Oncontroll();
  void pauseFunction();
  void ResumeFun();
  void ReStart();
  void MenuFun();
  void CallRestart();
  void CallMenu();
  void ShowIAD();
  void LoadIAD();
  void RestartGame();
  void RestartFun();
  void LoadMainMenu();
  void Yes();
  void BackButton();
  void No();
  void timee();
  void Wait();
  void CompleteFunction();
  void FailedFunction();
  void GameCalculation();
  void RewardedVideo();
  void shop();
  void WatchVideoNo();

  void awake() override;
  void start() override;
  void update() override;

  // The match may be paused: no result panel shown and no break under way (a decided result
  // still pending may be paused over). Without a match manager, always.
  static bool pause_available();
  // The game went to the background (the window lost focus or was minimised): a running match
  // opens its pause menu, as a phone's game does. Whether it paused.
  static bool pause_for_background();

  void flag_level_complete() override { CompleteFunction(); }
  void flag_player_crashed() override { FailedFunction(); }
  void show_destroyed_cars(int32_t count) override;
  void enable_fire() override;
  Ref<Image> health_bar() const override { return PlayerHP; }

 private:
  // The common part of CallRestart and CallMenu.
  void leave_match();
};

}  // namespace rr

/*
 * Shows the result of a lost match when its panel is enabled and leads back to a restart or the
 * menu through an advertising break. Enabling claims the Lost outcome first; if that is refused,
 * the labels, the counters and the clock are left as they are. No preference store is used, so the
 * saved balance and levels do not change here. The break calls ShowIAD and then CallRestart or
 * CallMenu by name, and the last of these leaves the scene.
 */
#include "hud/level_failed_dialog_687.hpp"

#include "ads/mediation/mediation_lookup.hpp"
#include "hud/ad_break.hpp"
#include "hud/loading_fade.hpp"
#include "hud/result_dialog.hpp"
#include "hud/result_texts.hpp"
#include "hud/vehicle_controls.hpp"
#include "match/custom_game_manager.hpp"
#include "match/game_manager_687.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/tween/tween_kit.hpp"
#include "progress/scene_names.hpp"

namespace rr {

namespace {
constexpr const char* kNoReward = "REWARD : 0$";
}  // namespace

void LevelFailedDialog_687::describe(TypeBuilder<LevelFailedDialog_687>& t) {
  // ShowIAD, CallRestart and CallMenu are looked up by these strings when the break's delays run
  // out, so a renamed entry would leave its step uncalled. Next is registered too, though pressing
  // it has no effect.
  t.op("ReStart", &LevelFailedDialog_687::ReStart)
      .op("GoHome", &LevelFailedDialog_687::GoHome)
      .op("Next", &LevelFailedDialog_687::Next)
      .op("ShowIAD", &LevelFailedDialog_687::ShowIAD)
      .op("LoadIAD", &LevelFailedDialog_687::LoadIAD)
      .op("CallRestart", &LevelFailedDialog_687::CallRestart)
      .op("CallMenu", &LevelFailedDialog_687::CallMenu)
      .op("timee", &LevelFailedDialog_687::timee)
      .op("LoadMainMenu", &LevelFailedDialog_687::LoadMainMenu)
      .op("RestartGame", &LevelFailedDialog_687::RestartGame);
  t.field("checkPointsText", &LevelFailedDialog_687::checkPointsText)
      .field("destroyedCarsText", &LevelFailedDialog_687::destroyedCarsText)
      .field("rewardText", &LevelFailedDialog_687::rewardText)
      .field("LoadingScreen", &LevelFailedDialog_687::LoadingScreen)
      .field("ShowingADImage", &LevelFailedDialog_687::ShowingADImage);
}

void LevelFailedDialog_687::awake() {
  handler = find_mediation_handler(engine());
}

void LevelFailedDialog_687::on_enable() {
  // With no current outcome the dialog goes on and shows the loss; only an outcome that refuses
  // Lost stops it.
  if (MatchOutcome* outcome = GameManager_687::current_outcome();
      outcome && !outcome->show(MatchResult::Lost)) {
    Log::info("LevelFailedDialog_687: the match has another outcome; the dialog stays inert");
    return;
  }
  CustomGameManager& counters = CustomGameManager::Instance();
  show_result_counts(checkPointsText.get(), destroyedCarsText.get(), counters);
  if (auto* label = rewardText.get()) label->text = kNoReward;
  // Comes after the counts are written to the labels, since it resets the counters they are read
  // from.
  freeze_under_result(engine(), counters);
}

void LevelFailedDialog_687::ReStart() {
  begin_ad_break(*this, ShowingADImage, handler.get(), "CallRestart");
}

void LevelFailedDialog_687::GoHome() {
  begin_ad_break(*this, ShowingADImage, handler.get(), "CallMenu");
}

// The failed dialog has no way onward.
void LevelFailedDialog_687::Next() {}

void LevelFailedDialog_687::ShowIAD() {
  if (auto* ads = handler.get()) ads->ShowInterstitial();
}

void LevelFailedDialog_687::LoadIAD() {
  if (auto* ads = handler.get()) ads->LoadInterstitial();
}

// Restart and menu share one exit and differ only in the last argument: true here, false in
// CallMenu.
void LevelFailedDialog_687::CallRestart() {
  leave_result(engine(), ShowingADImage, handler.get(), LoadingScreen, true);
}

void LevelFailedDialog_687::CallMenu() {
  leave_result(engine(), ShowingADImage, handler.get(), LoadingScreen, false);
}

void LevelFailedDialog_687::timee() {
  engine().set_time_scale(0);
}

void LevelFailedDialog_687::LoadMainMenu() {
  engine().load_scene(scenes::kMainMenu);
}

// Reloads the running scene by its own name at once, without the break's cover or delays.
void LevelFailedDialog_687::RestartGame() {
  engine().load_scene(engine().active_scene_name());
}

}  // namespace rr

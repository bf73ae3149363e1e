/*
 * Drives the in-match HUD from scene start to the scene change that ends it. On waking, the
 * component publishes itself through `instance` and MatchDisplay::current, so match code can reach
 * its widgets and result flags. Pausing and resuming work on the global volume and the time scale,
 * and consult the match outcome first so that a shown result stays frozen. Restart and Home go
 * through an advertising break, which is given the name of the operation that finishes the job.
 * GameCalculation turns the two result flags into stored preferences and the game-over scene.
 */
#include "hud/ui_manager_687.hpp"

#include <string>

#include "ads/mediation/mediation_lookup.hpp"
#include "hud/ad_break.hpp"
#include "hud/loading_fade.hpp"
#include "hud/vehicle_controls.hpp"
#include "match/custom_game_manager.hpp"
#include "match/game_manager_687.hpp"
#include "platform/common/saturating.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/tween/tween_kit.hpp"
#include "progress/preference_keys.hpp"
#include "progress/scene_names.hpp"

namespace rr {

namespace {
// Applied to the HUD's own audio source, apart from the global volume that pausing sets to 0 and
// resuming to 1.
constexpr float kHudVolume = 0.3f;
constexpr float kControlsDelay = 5.0f;
}  // namespace

// The names registered here are the ones invoke and begin_ad_break are given as strings
// ("Oncontroll", "CallRestart", "CallMenu"). Renaming an operation means changing both places,
// since the compiler can't check the strings.
void UIManager_687::describe(TypeBuilder<UIManager_687>& t) {
  t.op("Oncontroll", &UIManager_687::Oncontroll)
      .op("pauseFunction", &UIManager_687::pauseFunction)
      .op("ResumeFun", &UIManager_687::ResumeFun)
      .op("ReStart", &UIManager_687::ReStart)
      .op("MenuFun", &UIManager_687::MenuFun)
      .op("CallRestart", &UIManager_687::CallRestart)
      .op("CallMenu", &UIManager_687::CallMenu)
      .op("ShowIAD", &UIManager_687::ShowIAD)
      .op("LoadIAD", &UIManager_687::LoadIAD)
      .op("RestartGame", &UIManager_687::RestartGame)
      .op("RestartFun", &UIManager_687::RestartFun)
      .op("LoadMainMenu", &UIManager_687::LoadMainMenu)
      .op("Yes", &UIManager_687::Yes)
      .op("BackButton", &UIManager_687::BackButton)
      .op("No", &UIManager_687::No)
      .op("timee", &UIManager_687::timee)
      .op("Wait", &UIManager_687::Wait)
      .op("CompleteFunction", &UIManager_687::CompleteFunction)
      .op("FailedFunction", &UIManager_687::FailedFunction)
      .op("GameCalculation", &UIManager_687::GameCalculation)
      .op("RewardedVideo", &UIManager_687::RewardedVideo)
      .op("shop", &UIManager_687::shop)
      .op("WatchVideoNo", &UIManager_687::WatchVideoNo);
  t.field("pauseMenu", &UIManager_687::pauseMenu)
      .field("loading", &UIManager_687::loading)
      .field("FireButton", &UIManager_687::FireButton)
      .field("PlayerControl", &UIManager_687::PlayerControl)
      .field("lEVEL", &UIManager_687::lEVEL)
      .field("TotalEnemyPlayer", &UIManager_687::TotalEnemyPlayer)
      .field("destroyenemy", &UIManager_687::destroyenemy)
      .field("PlayerHP", &UIManager_687::PlayerHP)
      .field("isPause", &UIManager_687::isPause)
      .field("gameOver", &UIManager_687::gameOver)
      .field("endPosition", &UIManager_687::endPosition)
      .field("isExit", &UIManager_687::isExit)
      .field("LoadingScreen", &UIManager_687::LoadingScreen)
      .field("ShowingADImage", &UIManager_687::ShowingADImage)
      .field("PauseButton", &UIManager_687::PauseButton);
}

// The mediation handler is looked up here because start() already uses it through LoadIAD. If none
// is found, the interstitial calls do nothing.
void UIManager_687::awake() {
  instance = ref<UIManager_687>();
  MatchDisplay::current = instance;
  PlatformKind platform = engine().device().platform();
  if (platform == PlatformKind::Android || platform == PlatformKind::IPhone)
    use_touch_controller(engine());
  handler = find_mediation_handler(engine());
}

void UIManager_687::start() {
  if (auto* source = Soundsource.get()) source->set_volume(kHudVolume);
  CustomGameManager::Instance().checkPoints = 0;
  engine().device().set_keep_screen_on(true);
  // The time scale is engine-wide, and a pause or a result dialog sets it to 0, so each match sets
  // it running again.
  engine().set_time_scale(1);
  const int32_t level = engine().prefs().get_int(keys::kLevel);
  // The stored level counts from 0 and the label from 1: a stored 0 shows "1". The saturating add
  // keeps the largest int32 value from overflowing.
  if (auto* label = lEVEL.get()) label->text = std::to_string(saturating_add(level, 1));
  if (auto* label = TotalEnemyPlayer.get()) {
    auto* manager = GameManager_687::instance.get();
    // The level is checked for a negative value before the cast to size_t, which would turn -1
    // into a huge index. With three missions, levels 0 to 2 are valid and level 3 only logs.
    if (manager && level >= 0 && static_cast<size_t>(level) < manager->missiondata.size())
      label->text = std::to_string(manager->missiondata[static_cast<size_t>(level)].Enemy);
    else
      Log::info("UIManager_687: no mission for level " + std::to_string(level) +
                "; the target text is left as it is");
  }
  // The driving controls are switched on by name after kControlsDelay, 5 seconds from here.
  invoke("Oncontroll", kControlsDelay);
  LoadIAD();
}

void UIManager_687::Oncontroll() {
  if (PlayerControl) PlayerControl->set_active(true);
}

// Polled every update, so the button follows the outcome without the match code having to notify
// the HUD.
void UIManager_687::update() {
  if (auto* button = PauseButton.get()) button->interactable = pause_available();
}

bool UIManager_687::pause_available() {
  const MatchOutcome* outcome = GameManager_687::current_outcome();
  return !outcome || outcome->may_pause();
}

// Returns false when there is no active HUD, a result or break forbids pausing, the pause menu is
// already up, or the clock is already stopped. Only a running match is therefore paused, and a
// second loss of focus changes nothing.
bool UIManager_687::pause_for_background() {
  UIManager_687* hud = instance.get();
  if (!hud || !hud->is_active_and_enabled() || !pause_available()) return false;
  if (hud->pauseMenu && hud->pauseMenu->active_in_hierarchy()) return false;
  if (hud->engine().time_scale() <= 0) return false;
  // pauseFunction checks pause_available again for itself, so the step is harmless if pausing is
  // no longer allowed when it runs.
  hud->engine().run_step([hud] { hud->pauseFunction(); });
  return true;
}

// Pausing over a shown result or a break would freeze what must run on (the dialog's own steps,
// the break's), so the pause menu opens only until then. A pending result is timed on game time:
// the pause holds it back, Resume lets it come due, and Restart or Home from the pause menu
// begins a break, which drops it (no panel, no payout).
void UIManager_687::pauseFunction() {
  if (!pause_available()) return;
  engine().audio().set_global_volume(0);
  if (pauseMenu) pauseMenu->set_active(true);
  engine().set_time_scale(0);
}

void UIManager_687::ResumeFun() {
  // A result dialog froze and silenced the match; resuming must not run it on behind the dialog.
  const MatchOutcome* outcome = GameManager_687::current_outcome();
  // With a result shown, only the menu closes and isPause clears; the clock and the volume keep
  // the zeros the dialog gave them.
  const bool held_by_result = outcome && outcome->result_shown();
  if (!held_by_result) engine().set_time_scale(1);
  if (pauseMenu) pauseMenu->set_active(false);
  if (!held_by_result) engine().audio().set_global_volume(1);
  isPause = false;
}

// Only starts the break. The reload itself is in CallRestart, whose registered name is handed over
// here; MenuFun does the same with CallMenu.
void UIManager_687::ReStart() {
  begin_ad_break(*this, ShowingADImage, handler.get(), "CallRestart");
}

void UIManager_687::MenuFun() {
  begin_ad_break(*this, ShowingADImage, handler.get(), "CallMenu");
}

// Undoes what pausing and the break left behind: the cover, the muted sound and the counters. It
// changes no scene, so the caller must load one.
void UIManager_687::leave_match() {
  end_ad_break(ShowingADImage, handler.get());
  engine().audio().set_global_volume(1);
  CustomGameManager& counters = CustomGameManager::Instance();
  counters.checkPoints = 0;
  // start() resets only checkPoints, so destroyedCars has to be cleared on the way out.
  counters.destroyedCars = 0;
}

void UIManager_687::CallRestart() {
  leave_match();
  // The screen is activated before its fade begins and before the load is requested; without one,
  // the reload goes ahead unfaded.
  if (LoadingScreen) {
    LoadingScreen->set_active(true);
    TweenKit::of(engine()).fade(LoadingScreen, 1, kLoadingFadeSeconds);
  }
  engine().load_scene(engine().active_scene_name());
}

void UIManager_687::CallMenu() {
  leave_match();
  engine().load_scene(scenes::kMainMenu);
  if (LoadingScreen) TweenKit::of(engine()).fade(LoadingScreen, 1, kLoadingFadeSeconds);
}

void UIManager_687::ShowIAD() {
  if (auto* ads = handler.get()) ads->ShowInterstitial();
}

void UIManager_687::LoadIAD() {
  if (auto* ads = handler.get()) ads->LoadInterstitial();
}

// Reloads at once, with no break, and leaves the time scale as it is.
void UIManager_687::RestartGame() {
  engine().load_scene(engine().active_scene_name());
}

// Also skips the break, but sets the clock running first and picks the scene by index instead of
// by name.
void UIManager_687::RestartFun() {
  engine().set_time_scale(1);
  engine().load_scene(engine().active_scene_index());
}

void UIManager_687::LoadMainMenu() {
  engine().load_scene(scenes::kMainMenu);
}

void UIManager_687::Yes() {
  engine().load_scene(scenes::kAliasMainMenuSpaced);
}

void UIManager_687::BackButton() {
  if (loading) loading->set_active(true);
  engine().load_scene(scenes::kAliasMainMenuSpaced);
}

void UIManager_687::No() {
  engine().set_time_scale(1);
  isExit = false;
}

// Stops the clock without opening the pause menu or muting the sound; No() sets it running again.
void UIManager_687::timee() {
  engine().set_time_scale(0);
}

void UIManager_687::Wait() {
  gameOver = true;
}

void UIManager_687::CompleteFunction() {
  endPosition = true;
}

void UIManager_687::FailedFunction() {
  gameOver = true;
}

// The count is passed in by the caller and replaces the text; the HUD keeps no tally of its own.
void UIManager_687::show_destroyed_cars(int32_t count) {
  if (Text* label = destroyenemy.get()) label->text = std::to_string(count);
}

// FireButton refers to the object, not the widget, so its Button component is fetched on each
// call. If either is absent, nothing happens.
void UIManager_687::enable_fire() {
  if (GameObject* fire = FireButton.get())
    if (Button* button = fire->get_component<Button>()) button->interactable = true;
}

// A loss outranks a win: with endPosition and gameOver both set, the first branch is skipped and
// the result is stored as lost with earnings of 0. A win leaves the stored earnings untouched, and
// with neither flag set nothing is written or loaded. The preferences are written before the load
// so that the next scene can read them.
void UIManager_687::GameCalculation() {
  PreferenceStore& prefs = engine().prefs();
  if (endPosition && !gameOver) {
    prefs.set_string(keys::kGameOver, keys::kGameOverWon);
    engine().load_scene(scenes::kGameOver);
    return;
  }
  if (gameOver) {
    prefs.set_int(keys::kEarning, 0);
    prefs.set_string(keys::kGameOver, keys::kGameOverLost);
    engine().load_scene(scenes::kGameOver);
  }
}

void UIManager_687::RewardedVideo() {
  engine().prefs().set_int(keys::kUnlockWeapon, 1);
}

void UIManager_687::shop() {}

void UIManager_687::WatchVideoNo() {}

}  // namespace rr

/*
 * Pays for a won match when its panel is enabled, then leads the player on through an advertising
 * break. Enabling claims the Won outcome first, and a refusal ends the work before anything is
 * paid or frozen. Otherwise the counters are shown, turned into a reward and paid, and only then
 * reset and the match frozen. A button press starts the break, which calls back by operation name:
 * ShowIAD after 1.5 s, then the matching Call step after 3 s, which ends the break and changes the
 * scene.
 */
#include "hud/level_complete_dialog_687.hpp"

#include <limits>
#include <string>

#include "ads/mediation/mediation_lookup.hpp"
#include "hud/ad_break.hpp"
#include "hud/bubble_fast.hpp"
#include "hud/level_reward.hpp"
#include "hud/loading_fade.hpp"
#include "hud/result_dialog.hpp"
#include "hud/result_texts.hpp"
#include "hud/vehicle_controls.hpp"
#include "match/custom_game_manager.hpp"
#include "match/game_manager_687.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/tween/tween_kit.hpp"
#include "progress/preference_keys.hpp"
#include "progress/progress.hpp"
#include "progress/scene_names.hpp"

namespace rr {

namespace {
// The same value as GameOver::kLastLevel, held separately; a change to the number of levels has to
// reach both.
constexpr int32_t kLastLevel = 9;
constexpr const char* kRewardPrefix = "REWARD : $";
constexpr const char* kEarningLine = "earning  :";
}  // namespace

void LevelCompleteDialog_687::describe(TypeBuilder<LevelCompleteDialog_687>& t) {
  // The advertising break finds its delayed steps by these strings. ShowIAD, CallRestart, CallMenu
  // and CallNext must therefore keep matching the names passed to begin_ad_break and used inside
  // it.
  t.op("ReStart", &LevelCompleteDialog_687::ReStart)
      .op("GoHome", &LevelCompleteDialog_687::GoHome)
      .op("Next", &LevelCompleteDialog_687::Next)
      .op("ShowIAD", &LevelCompleteDialog_687::ShowIAD)
      .op("LoadIAD", &LevelCompleteDialog_687::LoadIAD)
      .op("CallRestart", &LevelCompleteDialog_687::CallRestart)
      .op("CallMenu", &LevelCompleteDialog_687::CallMenu)
      .op("CallNext", &LevelCompleteDialog_687::CallNext)
      .op("timee", &LevelCompleteDialog_687::timee)
      .op("LoadMainMenu", &LevelCompleteDialog_687::LoadMainMenu)
      .op("RestartGame", &LevelCompleteDialog_687::RestartGame);
  t.field("checkPointsText", &LevelCompleteDialog_687::checkPointsText)
      .field("NextButton", &LevelCompleteDialog_687::NextButton)
      .field("CongratulationText", &LevelCompleteDialog_687::CongratulationText)
      .field("destroyedCarsText", &LevelCompleteDialog_687::destroyedCarsText)
      .field("rewardText", &LevelCompleteDialog_687::rewardText)
      .field("LoadingScreen", &LevelCompleteDialog_687::LoadingScreen)
      .field("ShowingADImage", &LevelCompleteDialog_687::ShowingADImage);
}

void LevelCompleteDialog_687::awake() {
  handler = find_mediation_handler(engine());
}

void LevelCompleteDialog_687::on_enable() {
  shown();
}

void LevelCompleteDialog_687::shown() {
  // Only an outcome that refuses Won stops the dialog. When there is no current outcome at all,
  // the test is skipped and the reward is paid as usual.
  if (MatchOutcome* outcome = GameManager_687::current_outcome();
      outcome && !outcome->show(MatchResult::Won)) {
    Log::info("LevelCompleteDialog_687: the match has another outcome; nothing is paid");
    return;
  }
  PreferenceStore& prefs = engine().prefs();
  CustomGameManager& counters = CustomGameManager::Instance();
  const int32_t level = prefs.get_int(keys::kLevel);
  // On level 9 the congratulation appears and Next is switched off together with its pulse. On
  // lower levels neither is touched, so both keep the state the scene gave them.
  if (level >= kLastLevel) {
    if (CongratulationText) CongratulationText->set_active(true);
    if (auto* next = NextButton.get()) {
      next->interactable = false;
      if (auto* pulse = next->get_component<BubbleFast>()) pulse->set_enabled(false);
    }
  }

  show_result_counts(checkPointsText.get(), destroyedCarsText.get(), counters);
  // For example, 5 checkpoints, 3 destroyed cars and a mission reward of 1000 give 100 + 600 +
  // 1000 = 1700, shown as "REWARD : $1700".
  const int32_t reward =
      level_reward(counters.checkPoints, counters.destroyedCars, counters.missionReward);
  if (auto* label = rewardText.get()) label->text = kRewardPrefix + std::to_string(reward);
  Log::info(kRewardLine + std::to_string(reward));

  // The unlock and the payout belong together: a crash between them must not keep one only.
  progress::pay_for_level(prefs, level, reward);
  Log::info(kEarningLine + std::to_string(progress::balance(prefs)));

  // Must stay last: it resets the counters, and the counts and the reward above are read from
  // them.
  freeze_under_result(engine(), counters);
}

void LevelCompleteDialog_687::ReStart() {
  begin_ad_break(*this, ShowingADImage, handler.get(), "CallRestart");
}

void LevelCompleteDialog_687::GoHome() {
  begin_ad_break(*this, ShowingADImage, handler.get(), "CallMenu");
}

void LevelCompleteDialog_687::Next() {
  begin_ad_break(*this, ShowingADImage, handler.get(), "CallNext");
}

void LevelCompleteDialog_687::ShowIAD() {
  if (auto* ads = handler.get()) ads->ShowInterstitial();
}

void LevelCompleteDialog_687::LoadIAD() {
  if (auto* ads = handler.get()) ads->LoadInterstitial();
}

void LevelCompleteDialog_687::CallRestart() {
  leave_result(engine(), ShowingADImage, handler.get(), LoadingScreen, true);
}

void LevelCompleteDialog_687::CallMenu() {
  leave_result(engine(), ShowingADImage, handler.get(), LoadingScreen, false);
}

// Ends the break itself instead of using leave_result, as the way onward goes to the garage. The
// volume is set back to 1 because the dialog muted the match when it froze it.
void LevelCompleteDialog_687::CallNext() {
  end_ad_break(ShowingADImage, handler.get());
  engine().audio().set_global_volume(1);
  engine().load_scene(scenes::kGarage);
}

// Stops the scaled clock. The break's delayed steps run on that clock, so calling this during a
// break would hold them back.
void LevelCompleteDialog_687::timee() {
  engine().set_time_scale(0);
}

void LevelCompleteDialog_687::LoadMainMenu() {
  engine().load_scene(scenes::kMainMenu);
}

void LevelCompleteDialog_687::RestartGame() {
  engine().audio().set_global_volume(1);
  engine().load_scene(engine().active_scene_name());
}

}  // namespace rr

/*
 * Turns the stored match outcome into the game-over screen and leads the player on. The start step
 * draws a bonus and saves it, then takes the completion path, which pays that saved bonus, or the
 * crash path, which pays nothing; for a stored outcome that is neither, no result panel is shown.
 * The methods pass data through the preference store, reading the bonus, the current level and the
 * unlocked level back where they need them. So the draw must come before the branch, and the
 * payment before the check for an open next level.
 */
#include "hud/game_over.hpp"

#include "hud/bubble_fast.hpp"
#include "platform/common/saturating.hpp"
#include "platform/common/typing.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/keyboard.hpp"
#include "platform/engine/log.hpp"
#include "progress/preference_keys.hpp"
#include "progress/progress.hpp"
#include "progress/scene_names.hpp"

namespace rr {

namespace {
constexpr const char* kEarningPrefix = ":  $";
constexpr const char* kCrashEarning = ":  $0";
constexpr const char* kTotalLine = "TotalearningGameover :";

// A missing object or pulse component is skipped, so the callers need not test for either.
void set_pulse(ObjectRef button, bool on) {
  if (GameObject* g = button.get())
    if (auto* pulse = g->get_component<BubbleFast>()) pulse->set_enabled(on);
}

void show(ObjectRef panel) {
  if (GameObject* g = panel.get()) g->set_active(true);
}
}  // namespace

void GameOver::describe(TypeBuilder<GameOver>& t) {
  t.op("NextBtnFun", &GameOver::NextBtnFun)
      .op("RestartBtnFun", &GameOver::RestartBtnFun)
      .op("HomeBtnFun", &GameOver::HomeBtnFun)
      .op("RateUs", &GameOver::RateUs);
  t.field("crash", &GameOver::crash)
      .field("levelComplete", &GameOver::levelComplete)
      .field("loading", &GameOver::loading)
      .field("nextButton", &GameOver::nextButton)
      .field("restart", &GameOver::restart)
      .field("EarningText", &GameOver::EarningText)
      .field("totalEarning", &GameOver::totalEarning)
      .field("levelpref", &GameOver::levelpref)
      .field("source", &GameOver::source)
      .field("musicSource", &GameOver::musicSource);
}

void GameOver::awake() {
  levelpref = engine().prefs().get_int(keys::kLevel);
}

void GameOver::start() {
  PreferenceStore& prefs = engine().prefs();
  // The draw gives 3000 to 3999, and it is made after a crash too: the stored earning is then
  // overwritten but not paid. The field holds this bonus only until show_completion replaces it
  // with the saved balance.
  totalEarning = engine().random().range(kBonusLow, kBonusHigh);
  prefs.set_int(keys::kEarning, totalEarning);
  engine().device().set_keep_screen_on(true);

  const std::string outcome = prefs.get_string(keys::kGameOver);
  if (outcome == keys::kGameOverWon) {
    show_completion();
  } else if (outcome == keys::kGameOverLost) {
    show_crash();
  }
  Log::info(kTotalLine + std::to_string(prefs.get_int(keys::kTotalEarning)));
}

void GameOver::show_completion() {
  PreferenceStore& prefs = engine().prefs();
  const int32_t level = prefs.get_int(keys::kLevel);
  const int32_t earning = prefs.get_int(keys::kEarning);
  // The unlock and the payout belong together: a crash between them must not keep one only.
  progress::pay_for_level(prefs, level, earning);
  show(levelComplete);
  // Asked after the payment because the unlock is saved with it. Asked earlier, a first completion
  // of level 3 would still find level 4 closed and leave Next off.
  set_next_available(next_level_open());

  type_earning(kEarningPrefix + std::to_string(earning));
  totalEarning = progress::balance(prefs);
  if (AudioSource* music = musicSource.get()) music->set_enabled(true);
}

// With level 3 and 4 unlocked, 3 < 9 and 4 <= 4 give true; with only 3 unlocked, 4 <= 3 gives
// false. Level 9 fails the first test whatever is unlocked.
bool GameOver::next_level_open() const {
  PreferenceStore& prefs = engine().prefs();
  const int32_t level = prefs.get_int(keys::kLevel);
  return level < kLastLevel && level + 1 <= prefs.get_int(keys::kUnlockedLevel);
}

void GameOver::set_next_available(bool on) {
  set_pulse(nextButton, on);
  if (GameObject* g = nextButton.get())
    if (auto* button = g->get_component<Button>()) button->interactable = on;
}

void GameOver::show_crash() {
  show(crash);
  // A crash unlocks nothing: Next leads on only to a level already open.
  if (GameObject* g = nextButton.get())
    if (auto* button = g->get_component<Button>()) button->interactable = next_level_open();
  set_pulse(restart, true);
  type_earning(kCrashEarning);
  if (AudioSource* s = source.get()) s->set_enabled(true);
}

// The Typing component must sit on the label's own object. Without it only the display is lost,
// since a completion bonus has already been paid by then.
void GameOver::type_earning(const std::string& text) {
  Text* label = EarningText.get();
  Typing* typing = label ? label->get_component<Typing>() : nullptr;
  if (!typing) {
    Log::info("GameOver: EarningText has no Typing; the earning is not shown");
    return;
  }
  typing->Typer(text, kTypingStart);
}

void GameOver::update() {
  if (Keyboard::of(engine()).went_down(Key::Escape)) engine().load_scene(scenes::kAliasGamePlay);
}

void GameOver::show_loading() {
  show(loading);
}

// Checks the stored levels again instead of relying on the button's state, because the operation
// is also registered by name. Both refusals return before the loading panel is shown, so a refused
// press does not leave it covering the screen.
void GameOver::NextBtnFun() {
  PreferenceStore& prefs = engine().prefs();
  const int32_t level = prefs.get_int(keys::kLevel);
  if (level >= kLastLevel) {
    Log::info("GameOver: level " + std::to_string(level) + " is the last level; no next level");
    return;
  }
  if (!next_level_open()) {
    Log::info("GameOver: level " + std::to_string(level + 1) + " is not unlocked; no next level");
    return;
  }
  show_loading();
  // Stored before the load is requested, so the store already names the new level when the
  // gameplay scene comes up.
  prefs.set_int(keys::kLevel, level + 1);
  engine().load_scene(scenes::kAliasGamePlay);
}

void GameOver::RestartBtnFun() {
  show_loading();
  engine().load_scene_async(scenes::kAliasGamePlay);
}

void GameOver::HomeBtnFun() {
  show_loading();
  engine().load_scene(scenes::kAliasMainMenu);
}

void GameOver::RateUs(std::string rateus) {
  engine().device().open_url(rateus, "the game's store page");
}

}  // namespace rr

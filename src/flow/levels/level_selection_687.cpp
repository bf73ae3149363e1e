/*
 * Turns stored progress into open or locked level buttons, and a press into a stored level and a
 * scene change. awake() copies the progress into unlockLevelNum, which LoadLevel() then uses as
 * its limit. LoadLevel() stores the choice and reveals PlayButton; play() covers the screen and
 * leaves the scene load to a delayed PlayOnDelay().
 */
#include "flow/levels/level_selection_687.hpp"

#include <algorithm>
#include <string>

#include "flow/levels/bubble_effect.hpp"
#include "flow/ui/widgets.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "progress/preference_keys.hpp"
#include "progress/progress.hpp"
#include "progress/scene_names.hpp"

namespace rr {

void LevelSelection_687::describe(TypeBuilder<LevelSelection_687>& t) {
  // play() passes this same name to invoke(), so the two strings have to change together.
  t.op("LoadLevel", &LevelSelection_687::LoadLevel)
      .op("play", &LevelSelection_687::play)
      .op("PlayOnDelay", &LevelSelection_687::PlayOnDelay)
      .op("Bact_To_VS", &LevelSelection_687::Bact_To_VS)
      .field("PlayButton", &LevelSelection_687::PlayButton)
      .field("loading", &LevelSelection_687::loading)
      .field("levelsHolder", &LevelSelection_687::levelsHolder)
      .field("TotalEarning", &LevelSelection_687::TotalEarning)
      .field("unlockLevelNum", &LevelSelection_687::unlockLevelNum);
}

void LevelSelection_687::awake() {
  Engine& e = engine();
  e.device().set_keep_screen_on(true);
  // A fresh install gets a stored 0.
  if (e.prefs().get_int(keys::kUnlockedLevel) == 0) e.prefs().set_int(keys::kUnlockedLevel, 0);
  unlockLevelNum = progress::unlocked_level(e.prefs());

  // After the last level "UnlockedLevel" is one past the last button: every button opens and
  // the last one pulses.
  int32_t buttons = static_cast<int32_t>(levelsHolder.size());
  // With 10 buttons and a stored 10 this gives 9. An empty list gives -1, which skips both the
  // loop and the pulse below.
  int32_t last_open = std::min(unlockLevelNum, buttons - 1);
  for (int32_t i = 0; i <= last_open; ++i) {
    GameObject* button = levelsHolder[static_cast<size_t>(i)].get();
    // An empty slot is passed over but keeps its place, so a button's index still equals its level
    // number.
    if (!button) continue;
    flow::set_shown(button->child(kLockOverlayChild), false);
    if (auto* b = button->get_component<Button>()) b->interactable = true;
  }
  if (last_open >= 0) {
    if (GameObject* newest = levelsHolder[static_cast<size_t>(last_open)].get())
      if (auto* pulse = newest->get_component<bubbleEffect>()) pulse->set_enabled(true);
  }

  if (Text* t = TotalEarning.get()) t->text = std::to_string(progress::balance(e.prefs()));
  // Stays hidden until LoadLevel() has accepted and stored a level.
  flow::set_shown(PlayButton, false);
}

void LevelSelection_687::start() {
  engine().set_time_scale(1.0f);
}

void LevelSelection_687::LoadLevel(int32_t levelNum) {
  // Levels count from 0 and the limit itself is open: with unlockLevelNum at 3, levels 0 to 3 can
  // be chosen.
  if (levelNum > unlockLevelNum) return;
  // "Level" indexes the missions: only a listed level may be stored.
  if (levelNum < 0 || static_cast<size_t>(levelNum) >= levelsHolder.size()) {
    Log::info("LevelSelection_687.LoadLevel: no level " + std::to_string(levelNum) +
              " in the list of " + std::to_string(levelsHolder.size()) + "; nothing chosen");
    return;
  }
  engine().prefs().set_int(keys::kLevel, levelNum);
  flow::set_shown(PlayButton, true);
}

void LevelSelection_687::play() {
  flow::set_shown(loading, true);
  invoke("PlayOnDelay", kPlayDelay);
}

void LevelSelection_687::PlayOnDelay() {
  engine().load_scene(scenes::kGamePlay);
}

void LevelSelection_687::Bact_To_VS() {
  flow::set_shown(loading, true);
  engine().load_scene(scenes::kGarage);
}

}  // namespace rr

/*
 * Stores the chosen terrain mode and opens the garage. The three button methods differ only in the
 * string they pass to choose(), which does the work.
 */
#include "flow/mode/mode_selection.hpp"

#include "flow/ui/widgets.hpp"
#include "platform/engine/engine.hpp"
#include "progress/preference_keys.hpp"
#include "progress/scene_names.hpp"

namespace rr {

void ModeSelection::describe(TypeBuilder<ModeSelection>& t) {
  t.op("SANDSTORM", &ModeSelection::SANDSTORM)
      .op("FROZEN", &ModeSelection::FROZEN)
      .op("MUD", &ModeSelection::MUD)
      .field("loading", &ModeSelection::loading);
}

void ModeSelection::start() {
  engine().device().set_keep_screen_on(true);
  engine().set_time_scale(1.0f);
}

void ModeSelection::SANDSTORM() {
  choose(kSandStorm);
}
void ModeSelection::FROZEN() {
  choose(kFrozen);
}
void ModeSelection::MUD() {
  choose(kMud);
}

void ModeSelection::choose(const char* mode) {
  // The cover goes up first because the load runs in the background and this screen remains until
  // it finishes.
  flow::set_shown(loading, true);
  engine().prefs().set_string(keys::kMode, mode);
  engine().load_scene_async(scenes::kAliasGarage);
}

}  // namespace rr

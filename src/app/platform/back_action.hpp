// What Esc (or the gamepad's B) does: in a running match it pauses and resumes through the HUD;
// elsewhere it presses the visible button that means "back" (back, close, cancel, no, resume),
// and in a screen without one it opens the exit question if there is an exit button.
#pragma once

#include <string>
#include <string_view>

#include "app/ui/ui_input.hpp"

namespace rr {
class Engine;
}

namespace rr::app {

// How strongly a button's object name reads as "back": 0 not at all, higher is better.
int back_rank(std::string_view object_name);
// Returns what it did, for the log: "pause", "resume", "button <name>", or empty for nothing.
std::string back_action(Engine& engine, const UiInput& input);

}  // namespace rr::app

// The windowed game: boots the real game, runs its frames at the display's pace, draws them and
// feeds keyboard, mouse and gamepad into the UI and the player's car.
#pragma once

#include "app/platform/app_options.hpp"

namespace rr::app {

// Returns the process exit code.
int run_game_window(const AppOptions& options);

}  // namespace rr::app

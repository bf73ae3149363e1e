// The windowed game: boots the real game, runs its frames at the display's pace, draws them and
// feeds keyboard, mouse and gamepad into the UI and the player's car.
#pragma once

#include "app/platform/app_options.hpp"

namespace rr {
class Engine;
}

namespace rr::app {

// Returns the process exit code.
int run_game_window(const AppOptions& options);

class AdPresenter;
// The window frame's step of the engine: the ad card's time, then the device's step, which runs
// the game only while no full-screen ad covers the window (as a phone pauses a game under an
// ad). Returns whether the game ran.
bool step_unless_covered(Engine& engine, AdPresenter& ads, float real_dt);

}  // namespace rr::app

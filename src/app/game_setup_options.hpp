// From the command line to the game's set-up options.
#pragma once

#include "app/platform/app_options.hpp"
#include "scenes/game_setup.hpp"

namespace rr::app {

GameOptions game_options(const AppOptions& app);

}  // namespace rr::app

// The window's reach for the headless soak: the controls its UI input would let a player press
// on a 1280x720 window, and its back key.
#pragma once

#include "scenario/soak.hpp"

namespace rr::app {

scenario::SoakScreen soak_screen();

}  // namespace rr::app

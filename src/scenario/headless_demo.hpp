// The headless demo: a whole run of the game without a window, from boot through a match played
// by the autopilot back to the garage, printed as it goes (`railyard demo`).
#pragma once

#include <iosfwd>

#include "scenario/demo_run.hpp"
#include "scenes/game_setup.hpp"

namespace rr {
class Engine;
}

namespace rr::scenario {

// Plays the demo on a fresh engine set up from `options`, printing to `out`; fills `summary`
// when given. Whether every step ran (false: the summary says how far it got).
bool play_demo(Engine& engine, const GameOptions& options, std::ostream& out,
               DemoSummary* summary = nullptr);

}  // namespace rr::scenario

// `railyard --screenshot OUT.png --script FILE`: runs a scenario script against the real game in
// a hidden window and writes the picture of its last frame. Inside the script, `screenshot PATH`
// writes the frame of that moment too.
#pragma once

#include <string>

#include "app/platform/app_options.hpp"
#include "app/render/render_target.hpp"

namespace rr {
class Engine;
}

namespace rr::app {

class GameView;

int run_screenshot(const AppOptions& options);
// The engine's current moment drawn offscreen at `width` x `height`, without running a frame of
// the game (effects that build up over time are brought to their look first).
Image8 render_still(GameView& view, Engine& engine, int width, int height);

}  // namespace rr::app

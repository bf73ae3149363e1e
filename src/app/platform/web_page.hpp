// What a browser page gives the game: the device as the page sees it (a touch screen is a phone,
// the memory and network the browser reports), the saved progress copied to the browser's lasting
// storage after every commit, web links opened in a new tab, and the device's tilt. Outside a
// browser both calls do nothing.
#pragma once

#include "scenes/game_setup.hpp"

namespace rr {
class Engine;
}

namespace rr::app {

class AdPresenter;
class TouchControls;
class UiInput;

// Before start_game: device readings the page knows and the sandbox's files do not.
void web_page_options(GameOptions& options);
// After start_game.
void attach_web_page(Engine& engine, TouchControls& touch, const UiInput& ui,
                     const AdPresenter& ads);

// What attach_web_page was given (all null before), for the test page's hooks
// (web_test_hooks.cpp).
struct WebPageParts {
  Engine* engine = nullptr;
  const UiInput* ui = nullptr;
  const AdPresenter* ads = nullptr;
  const TouchControls* touch = nullptr;
};
const WebPageParts& web_page_parts();

}  // namespace rr::app

// What a browser page gives the game: the device as the page sees it (a touch screen is a phone,
// the memory and network the browser reports), the saved progress copied to the browser's lasting
// storage after every commit, web links opened in a new tab, and the device's tilt. Outside a
// browser the calls do nothing.
#pragma once

#include <string>
#include <vector>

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

// The faults of the game's data, one a line, shown on the page in place of the game when it
// refuses to start on them (a page has no standard error to read).
void show_data_faults_on_page(const std::vector<std::string>& lines);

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

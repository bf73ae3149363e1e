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

// Why the browser's storage does not keep the saved progress (it refuses the page its storage,
// or refused the last copy); empty while it keeps it, and outside a browser.
std::string page_storage_problem();

// The faults of the game's data, one a line, shown on the page in place of the game when it
// refuses to start on them (a page has no standard error to read).
void show_data_faults_on_page(const std::vector<std::string>& lines);

// The last frames' figures as the F3 overlay shows them, for the page (the test page reads them).
struct PageFrameFigures {
  double fps = 0, median_ms = 0, p99_ms = 0;
  float scene_scale = 1;  // the scene's share of the drawable
  float page_ratio = 1;   // the canvas's pixels a CSS pixel
  int drawable_w = 0, drawable_h = 0;
};
void publish_frame_figures(const PageFrameFigures& figures);
const PageFrameFigures& page_frame_figures();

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

// The screen the window shows instead of the game when a data file has faults: each fault's file,
// then its field, what was expected and what was found, so the player or packager sees what to
// mend. Any key, click or pad button, or closing the window, ends it; the game then exits with 1.
#pragma once

#include <string>
#include <vector>

#include "app/ui/font_atlas.hpp"
#include "app/ui/ui_layout.hpp"
#include "platform/data/data_fault.hpp"
#include "platform/engine/ui.hpp"

namespace rr::app {

struct AppOptions;
class UiBatch;

// One text of the screen, where it goes and how it looks.
struct ErrorScreenText {
  std::string text;
  PixelRect box;
  float px = 0;
  Color color;
  int align = -1;
};

// The screen laid out on a `width` x `height` window: a heading, the faults that fit (each its
// file over its message, wrapped), a line counting those left out, and how to close it.
std::vector<ErrorScreenText> data_error_layout(const FontAtlas& font,
                                               const std::vector<DataFault>& faults, int width,
                                               int height);

void draw_data_error_screen(UiBatch& batch, const FontAtlas& font,
                            const std::vector<DataFault>& faults, int width, int height);

// Opens the window and shows the screen until it is closed (or `options.max_frames` frames
// passed); false when no window could be opened.
bool show_data_error_screen(const AppOptions& options, const std::vector<DataFault>& faults);

}  // namespace rr::app

/*
 * Lays out a list of data faults as positioned texts, paints them, and runs a small event loop
 * until the player dismisses the screen. The layout is recomputed from the current drawable size
 * on each pass, so it follows a resized window. Measuring needs only a font, while drawing also
 * needs the batch that the loop sets up after the window opens.
 */
#include "app/ui/data_error_screen.hpp"

#include <SDL2/SDL.h>

#include <algorithm>

#include "app/platform/app_options.hpp"
#include "app/platform/sdl_window.hpp"
#include "app/render/gl.hpp"
#include "app/ui/palette.hpp"
#include "app/ui/text_fit.hpp"
#include "app/ui/ui_batch.hpp"

namespace rr::app {

namespace {

// 1 at 720 pixels tall and 1.5 at 1080; below 432 it stays at 0.6 so the text remains readable.
float screen_scale(int height) {
  return std::max(0.6f, static_cast<float>(height) / 720.0f);
}

// The fault without its file, which the screen shows on the line above.
std::string fault_message(const DataFault& f) {
  return f.field + ": expected " + f.expected + ", found " + f.found;
}

}  // namespace

std::vector<ErrorScreenText> data_error_layout(const FontAtlas& font,
                                               const std::vector<DataFault>& faults, int width,
                                               int height) {
  const float k = screen_scale(height);
  const float margin = 40 * k;
  const float w = static_cast<float>(width) - 2 * margin;
  const float bottom = static_cast<float>(height) - margin;
  std::vector<ErrorScreenText> out;
  float y = margin;
  // Places a text at y and moves y below it by its wrapped height plus the gap. An empty text
  // still takes one line.
  auto add = [&](const std::string& text, float px, Color color, float gap_after,
                 float indent = 0) {
    float lines =
        static_cast<float>(std::max<size_t>(1, wrap_text(font, text, w - indent, px).size()));
    float h = lines * font.line_height(px);
    out.push_back({text, {margin + indent, y, w - indent, h}, px, color, -1});
    y += h + gap_after;
  };
  add("The game cannot start: its data has faults", 34 * k, palette::kDanger, 10 * k);
  add("Mend these files (or reinstall the game), then start it again.", 20 * k, palette::kInkDim,
      24 * k);

  const float file_px = 17 * k, message_px = 21 * k;
  const std::string close = "Press any key or click to close.";
  // Room kept free at the bottom for the closing hint, which is placed from the window's lower
  // edge and not from y.
  const float footer = font.line_height(20 * k) + 16 * k;
  // Room for the line that counts the faults left out.
  const float more = font.line_height(20 * k) + 8 * k;
  for (size_t i = 0; i < faults.size(); ++i) {
    const std::string message = fault_message(faults[i]);
    float needs = font.line_height(file_px) +
                  static_cast<float>(wrap_text(font, message, w - 24 * k, message_px).size()) *
                      font.line_height(message_px) +
                  14 * k;
    // Nothing can be left out after the last fault, so it may use the space held for the counting
    // line.
    bool last = i + 1 == faults.size();
    if (y + needs > bottom - footer - (last ? 0 : more)) {
      // With 10 faults and the seventh not fitting, i is 6 and the line says 4 more.
      add("... and " + std::to_string(faults.size() - i) + " more; standard error lists them all.",
          20 * k, palette::kCaution, 8 * k);
      break;
    }
    add(faults[i].file, file_px, palette::kInkDim, 2 * k);
    // The indent is the same 24 * k taken off the width when the message was measured above;
    // change both together.
    add(message, message_px, palette::kInk, 14 * k, 24 * k);
  }
  float h = font.line_height(20 * k);
  out.push_back({close, {margin, bottom - h, w, h}, 20 * k, palette::kAccent, -1});
  return out;
}

void draw_data_error_screen(UiBatch& batch, const FontAtlas& font,
                            const std::vector<DataFault>& faults, int width, int height) {
  const float k = screen_scale(height);
  batch.rect({0, 0, static_cast<float>(width), static_cast<float>(height)}, palette::kBackdrop);
  batch.rect(
      {16 * k, 16 * k, static_cast<float>(width) - 32 * k, static_cast<float>(height) - 32 * k},
      palette::kPanel, 12 * k);
  for (const ErrorScreenText& t : data_error_layout(font, faults, width, height))
    batch.text_box(t.text, t.box, t.px, t.color, t.align);
  batch.flush(width, height);
}

bool show_data_error_screen(const AppOptions& options, const std::vector<DataFault>& faults) {
  WindowSettings ws;
  ws.title = "Railyard Rumble: data faults";
  ws.width = options.width;
  ws.height = options.height;
  ws.hidden = options.hidden;
  ws.vsync = options.vsync;
  SdlWindow window;
  std::string error;
  if (!window.open(ws, &error)) return false;
  FontAtlas font;
  UiBatch batch;
  const std::string font_path = FontAtlas::default_font_path();
  // A missing font or a batch that fails to start also returns false, with the window already
  // open.
  if (font_path.empty() || !font.load(font_path) || !batch.init(font)) return false;
  // SDL sends button events only for controllers that have been opened, so without this a pad
  // could not close the screen.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) SDL_GameControllerOpen(i);
  // A max_frames of zero or less means no limit.
  for (int frame = 0; options.max_frames <= 0 || frame < options.max_frames; ++frame) {
    int w = 0, h = 0;
    window.drawable_size(w, h);
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    draw_data_error_screen(batch, font, faults, w, h);
    window.swap();
    // With a frame limit the wait is 1 ms, so a limited run ends quickly; otherwise the screen
    // redraws after at most 250 ms without an event.
    SDL_Event e;
    // Nothing moves on this screen: wait for the player rather than spin.
    if (!SDL_WaitEventTimeout(&e, options.max_frames > 0 ? 1 : 250)) continue;
    // The wait has already taken one event into e, so it is handled first and the rest of the
    // queue is drained before the next redraw.
    do {
      switch (e.type) {
        case SDL_QUIT:
        case SDL_KEYDOWN:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN:
        case SDL_CONTROLLERBUTTONDOWN:
          return true;
        default:
          break;
      }
    } while (SDL_PollEvent(&e));
  }
  // Reached when the frame limit runs out, which counts as shown just like a key press.
  return true;
}

}  // namespace rr::app

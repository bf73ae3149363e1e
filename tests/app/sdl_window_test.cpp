// The window's own arithmetic and limits: mouse points into drawable pixels on high-density
// displays, the frame pacing without vsync, and the minimum size a resize cannot go below.
#include "app/platform/sdl_window.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace rr::app {
namespace {

TEST(SdlWindow, mouse_points_map_into_drawable_pixels_by_each_axis_scale) {
  // The sizes ww by wh are the window's in its own units and dw by dh the drawable's in pixels. A
  // zero size in either pair gives no usable scale, so the point must come back unchanged.
  struct Case {
    const char* name;
    int ww, wh, dw, dh;
    float x, y;    // in window units
    float px, py;  // in drawable pixels
  };
  const Case cases[] = {
      {"same size", 1280, 720, 1280, 720, 640, 360, 640, 360},
      {"double density", 1280, 720, 2560, 1440, 640, 360, 1280, 720},
      {"double density, corner", 1280, 720, 2560, 1440, 1279, 719, 2558, 1438},
      {"one and a half", 1000, 600, 1500, 900, 100, 200, 150, 300},
      {"axes scaled apart", 800, 600, 1600, 900, 400, 300, 800, 450},
      {"fewer pixels than units", 1280, 720, 640, 360, 640, 360, 320, 180},
      {"no window size yet", 0, 0, 2560, 1440, 12, 34, 12, 34},
      {"no drawable yet", 1280, 720, 0, 0, 12, 34, 12, 34},
  };
  for (const Case& c : cases) {
    float x = c.x, y = c.y;
    // The call rewrites x and y in place, hence the copies of the const row. Each axis has its own
    // factor: with 800x600 units over 1600x900 pixels, 400 * 1600 / 800 = 800 but 300 * 900 / 600
    // = 450.
    window_to_drawable(x, y, c.ww, c.wh, c.dw, c.dh);
    EXPECT_FLOAT_EQ(x, c.px) << c.name;
    EXPECT_FLOAT_EQ(y, c.py) << c.name;
  }
}

TEST(SdlWindow, frames_are_paced_at_the_display_rate_only_when_vsync_was_wanted_and_fails) {
  // In asked, 0 means no cap was requested; in refresh, 0 means the display's rate is unknown; in
  // paced, 0 means no frame rate is imposed.
  struct Case {
    const char* name;
    int asked;
    bool wanted, works;
    int refresh, paced;
  };
  const Case cases[] = {
      {"vsync works: it paces", 0, true, true, 144, 0},
      {"vsync unavailable: the display's rate", 0, true, false, 144, 144},
      {"vsync unavailable, rate unknown", 0, true, false, 0, SdlWindow::kFallbackRefreshRate},
      {"vsync off by choice: as fast as it goes", 0, false, false, 60, 0},
      {"a cap asked for wins over vsync", 30, true, true, 60, 30},
      {"a cap asked for without vsync", 240, false, false, 60, 240},
  };
  for (const Case& c : cases)
    EXPECT_EQ(paced_frame_rate(c.asked, c.wanted, c.works, c.refresh), c.paced) << c.name;
}

// The adaptive resolution aims at this: a frame paced at 60 a second has 16.7 ms, not 1/120 s.
TEST(SdlWindow, the_frame_budget_is_the_interval_frames_come_at) {
  struct Case {
    const char* name;
    int asked;
    bool wanted, works;
    int refresh;
    double budget_ms;
  };
  // The budget can't be taken from paced_frame_rate alone: with working vsync at 144 Hz that
  // returns 0, yet frames still come every 1000 / 144 = 6.94 ms.
  const Case cases[] = {
      {"vsync works: the display's interval", 0, true, true, 144, 1000.0 / 144},
      {"vsync works, rate unknown", 0, true, true, 0, 1000.0 / SdlWindow::kFallbackRefreshRate},
      {"vsync unavailable: paced at the display's rate", 0, true, false, 60, 1000.0 / 60},
      {"vsync off by choice: 1/120 s", 0, false, false, 60, 1000.0 / 120},
      {"a cap asked for", 30, true, true, 60, 1000.0 / 30},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(frame_budget_ms(c.asked, c.wanted, c.works, c.refresh), c.budget_ms, 1e-9)
        << c.name;
}

TEST(SdlWindow, a_shown_window_keeps_its_minimum_size_when_made_smaller) {
  // SDL reads this variable when its video starts, so it must be set before the window opens. The
  // last argument, 0, keeps a driver already chosen in the environment.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  SdlWindow window;
  WindowSettings ws;
  ws.vsync = false;
  ws.width = 800;
  ws.height = 600;
  std::string error;
  ASSERT_TRUE(window.open(ws, &error)) << error;
  int w = 0, h = 0;
  SDL_GetWindowMinimumSize(window.handle(), &w, &h);
  EXPECT_EQ(w, kMinWindowWidth);
  EXPECT_EQ(h, kMinWindowHeight);
  // SDL holds a size set from code to the window's minimum too, so the request need not be granted
  // as given. The checks accept a larger result, since a window manager may have its say.
  SDL_SetWindowSize(window.handle(), 200, 100);
  SDL_GetWindowSize(window.handle(), &w, &h);
  EXPECT_GE(w, kMinWindowWidth);
  EXPECT_GE(h, kMinWindowHeight);
}

}  // namespace
}  // namespace rr::app

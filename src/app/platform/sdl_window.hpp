// The SDL window with its OpenGL 3.3 core context: resizable down to a minimum size, a
// fullscreen toggle, vsync, the game's icon. Without a display it refuses to open (unless the
// window is hidden or SDL's offscreen driver was asked for), rather than run unseen.
#pragma once

#include <optional>
#include <string>

#include "app/platform/app_options.hpp"
#include "app/platform/desktop_settings.hpp"

struct SDL_Window;

namespace rr::app {

struct WindowSettings {
  std::string title = "Railyard Rumble";
  int width = 1280, height = 720;
  std::optional<int> x, y;  // unset, or off every display: centred
  int min_width = kMinWindowWidth, min_height = kMinWindowHeight;
  bool fullscreen = false;
  bool vsync = true;
  bool hidden = false;
};

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  static constexpr int kFallbackRefreshRate = 60;

  // Opens the window and makes its context current; false with the reason in `error`.
  bool open(const WindowSettings& settings, std::string* error);
  void swap();
  void toggle_fullscreen();
  bool fullscreen() const { return fullscreen_; }
  // The drawable size in pixels (differs from the window size on high-density displays).
  void drawable_size(int& w, int& h) const;
  // The size in window units (a page's CSS pixels).
  void window_size(int& w, int& h) const;
  // A page's canvas at `ratio` pixels a CSS pixel (the browser stretches it over the page), kept
  // so through resizes; the device's own ratio is device_ratio(). Elsewhere: nothing, and 1.
  void set_page_ratio(float ratio);
  float device_ratio() const;
  // Mouse coordinates (window units) into drawable pixels, where the UI is laid out.
  void to_drawable(float& x, float& y) const;
  // Whether swaps wait for vsync; else frames should be paced at refresh_rate().
  bool vsync() const { return vsync_; }
  // Asks for vsync on or off; whether swaps now wait for it.
  bool set_vsync(bool on);
  int refresh_rate() const;
  // The window's mode, and its size and place when windowed, into the settings to keep.
  void store_geometry(DesktopSettings& settings) const;
  SDL_Window* handle() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  bool vsync_ = false;
  bool owns_video_ = false;
  float page_ratio_ = 0;  // 0: the device's
};

// A point in window units (where the mouse is reported) into drawable pixels (where the UI is
// laid out), for a window of `window_w` x `window_h` units drawn at `drawable_w` x `drawable_h`
// pixels: a high-density display has more pixels than units. A window of no size maps nothing.
void window_to_drawable(float& x, float& y, int window_w, int window_h, int drawable_w,
                        int drawable_h);

// The frames per second to pace the window at: the rate asked for (`--fps-cap`, the settings
// file), else the display's refresh rate where vsync was wanted but the swap does not wait for
// it, else 0 (no pacing: vsync paces, or the player asked for neither).
int paced_frame_rate(int asked, bool vsync_wanted, bool vsync_works, int refresh_rate);
// The time a frame may take, in ms: the interval frames come at (the rate above, or the
// display's under working vsync), else 1/120 s when they come as fast as they can.
double frame_budget_ms(int asked, bool vsync_wanted, bool vsync_works, int refresh_rate);

// Writes the run's settings file back with the window's last mode, size and place; not for hidden
// runs, nor when the file had faults (it is kept for the player to mend). A failure is logged.
void keep_settings(const AppOptions& options, const SdlWindow& window);

}  // namespace rr::app

#include "app/platform/sdl_window.hpp"

#include <SDL2/SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <cmath>

#include "app/platform/window_icon.hpp"
#include "platform/engine/log.hpp"

namespace rr::app {

// Goes in reverse order of creation, because the context belongs to the window and both need the
// video subsystem. Each part is tested, as open() may have stopped halfway.
SdlWindow::~SdlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (owns_video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

namespace {

// The name the desktop's launcher matches the window to (StartupWMClass in the .desktop file).
constexpr const char* kWindowClass = "railyard";

// Whether a window placed at (x, y) would show on one of the displays there now (a display that
// was unplugged since leaves the saved place outside every screen).
bool on_a_display(int x, int y) {
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    // The top left corner must lie at least 64 units inside the right and bottom edges, so a piece
    // of the window stays in reach. On a 1920 x 1080 display at (0, 0), x may be 0 to 1855 and y 0
    // to 1015.
    if (SDL_GetDisplayBounds(i, &r) == 0 && x >= r.x && y >= r.y && x < r.x + r.w - 64 &&
        y < r.y + r.h - 64)
      return true;
  }
  return false;
}

void set_icon(SDL_Window* window) {
  // The surface borrows the icon's pixels without copying them, and freeing it leaves them alone.
  // The const_cast is there only because SDL takes a non-const pointer. A row is four bytes per
  // pixel.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<unsigned char*>(kWindowIconRgba), kWindowIconSize, kWindowIconSize, 32,
      kWindowIconSize * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

bool SdlWindow::open(const WindowSettings& s, std::string* error) {
  SDL_SetHint(SDL_HINT_APP_NAME, "Railyard Rumble");
  // SDL reads the window class from the environment; a value the player set wins.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("cannot start SDL video: ") + SDL_GetError();
    return false;
  }
  owns_video_ = true;
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  bool invisible = driver == "offscreen" || driver == "dummy";
  if (invisible && !s.hidden && !(asked && driver == asked)) {
    // SDL falls back to drivers that show nothing; a game nobody can see is no use.
    if (error) *error = "no display found (SDL could only start its \"" + driver + "\" driver)";
    return false;
  }
#ifdef __EMSCRIPTEN__
  // WebGL 2: OpenGL ES 3.0 in the page's canvas.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // shadows darken each pixel once
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (s.x && s.y && on_a_display(*s.x, *s.y)) x = *s.x, y = *s.y;
  window_ = SDL_CreateWindow(s.title.c_str(), x, y, s.width, s.height, flags);
  if (!window_) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  set_icon(window_);
#ifndef __EMSCRIPTEN__
  // A page is whatever size the browser makes it (a phone held upright is 390 wide): a minimum
  // there would only stretch the drawable past the canvas and squeeze the picture.
  if (!s.hidden && s.min_width > 0 && s.min_height > 0)
    SDL_SetWindowMinimumSize(window_, s.min_width, s.min_height);
#endif
  fullscreen_ = s.fullscreen;
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    if (error) *error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  if (!set_vsync(s.vsync) && s.vsync)
    Log::info("window: vsync unavailable, frames are paced at the display's refresh rate");
  return true;
}

void SdlWindow::swap() {
  SDL_GL_SwapWindow(window_);
}

void SdlWindow::toggle_fullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

#ifdef __EMSCRIPTEN__
namespace {
constexpr const char* kCanvas = "#canvas";
}

void SdlWindow::drawable_size(int& w, int& h) const {
  // The canvas's own size: SDL takes every page to be at the device's ratio.
  emscripten_get_canvas_element_size(kCanvas, &w, &h);
}

void SdlWindow::set_page_ratio(float ratio) {
  page_ratio_ = ratio;
  double css_w = 0, css_h = 0;
  emscripten_get_element_css_size(kCanvas, &css_w, &css_h);
  double k = ratio > 0 ? ratio : device_ratio();
  int want_w = static_cast<int>(std::floor(css_w * k)),
      want_h = static_cast<int>(std::floor(css_h * k));
  int w = 0, h = 0;
  emscripten_get_canvas_element_size(kCanvas, &w, &h);
  // SDL sets the canvas back to the device's ratio on each resize of the page.
  if (want_w > 0 && want_h > 0 && (w != want_w || h != want_h))
    emscripten_set_canvas_element_size(kCanvas, want_w, want_h);
}

float SdlWindow::device_ratio() const {
  return static_cast<float>(emscripten_get_device_pixel_ratio());
}
#else
void SdlWindow::drawable_size(int& w, int& h) const {
  SDL_GL_GetDrawableSize(window_, &w, &h);
}

void SdlWindow::set_page_ratio(float ratio) {
  page_ratio_ = ratio;
}

float SdlWindow::device_ratio() const {
  return 1.0f;
}
#endif

void SdlWindow::window_size(int& w, int& h) const {
  SDL_GetWindowSize(window_, &w, &h);
}

void SdlWindow::to_drawable(float& x, float& y) const {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  drawable_size(dw, dh);
  window_to_drawable(x, y, ww, wh, dw, dh);
}

void window_to_drawable(float& x, float& y, int ww, int wh, int dw, int dh) {
  if (ww <= 0 || wh <= 0 || dw <= 0 || dh <= 0) return;
  // With a 1280 x 720 window drawn at 2560 x 1440, the point (100, 50) becomes (200, 100).
  x *= static_cast<float>(dw) / static_cast<float>(ww);
  y *= static_cast<float>(dh) / static_cast<float>(wh);
}

int paced_frame_rate(int asked, bool vsync_wanted, bool vsync_works, int refresh_rate) {
  // An asked rate wins over vsync. With none asked and vsync refused, a 75 Hz display gives 75 and
  // an unknown rate gives 60.
  if (asked > 0) return asked;
  if (vsync_wanted && !vsync_works)
    return refresh_rate > 0 ? refresh_rate : SdlWindow::kFallbackRefreshRate;
  return 0;
}

double frame_budget_ms(int asked, bool vsync_wanted, bool vsync_works, int refresh_rate) {
  int pace = paced_frame_rate(asked, vsync_wanted, vsync_works, refresh_rate);
  // A pace of 60 gives about 16.7 ms; working vsync at 144 Hz gives about 6.9 ms, and no pacing at
  // all about 8.3 ms.
  if (pace > 0) return 1000.0 / pace;
  if (vsync_works)
    return 1000.0 / (refresh_rate > 0 ? refresh_rate : SdlWindow::kFallbackRefreshRate);
  return 1000.0 / 120.0;
}

bool SdlWindow::set_vsync(bool on) {
  // Stays false both when vsync is off and when SDL refuses the interval, so callers must look at
  // the result and not at what they asked for.
  vsync_ = on && SDL_GL_SetSwapInterval(1) == 0;
  if (!on) SDL_GL_SetSwapInterval(0);
  return vsync_;
}

int SdlWindow::refresh_rate() const {
  SDL_DisplayMode mode;
  int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  // Before there is a window, or if SDL cannot tell its display, the first display is used. SDL
  // reports a rate of 0 when it is unspecified.
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return kFallbackRefreshRate;
}

void SdlWindow::store_geometry(DesktopSettings& s) const {
  if (!window_) return;
  s.fullscreen = fullscreen_;
  // The size and place to come back to are the windowed ones, also when it closes fullscreen.
  if (fullscreen_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)))
    return;
  int w = 0, h = 0, x = 0, y = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_GetWindowPosition(window_, &x, &y);
  if (w >= kMinWindowWidth && h >= kMinWindowHeight) s.width = w, s.height = h;
  // The place asked for at creation is the frame's (the window manager puts its title bar and
  // borders there), while SDL reports the inside's: the frame's own place is kept, or the window
  // would move down by its title bar at every start.
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) x -= left, y -= top;
  s.x = x;
  s.y = y;
}

void keep_settings(const AppOptions& o, const SdlWindow& window) {
  if (o.hidden || o.keep_settings_file || o.settings_path.empty()) return;
  // Works on a copy, in which only the window's mode, size and place change.
  DesktopSettings s = o.saved;
  window.store_geometry(s);
  std::string error;
  if (!save_settings(o.settings_path, s, &error))
    Log::info("settings: " + error + "; this run's window is not kept");
}

}  // namespace rr::app

// The SDL window with its OpenGL 3.3 core context: resizable, a fullscreen toggle, vsync.
#pragma once

#include <string>

struct SDL_Window;

namespace rr::app {

struct WindowSettings {
  std::string title = "Railyard Rumble";
  int width = 1280, height = 720;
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

  // Opens the window and makes its context current; false with the reason in `error`.
  bool open(const WindowSettings& settings, std::string* error);
  void swap();
  void toggle_fullscreen();
  bool fullscreen() const { return fullscreen_; }
  // The drawable size in pixels (differs from the window size on high-density displays).
  void drawable_size(int& w, int& h) const;
  SDL_Window* handle() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  bool owns_video_ = false;
};

}  // namespace rr::app

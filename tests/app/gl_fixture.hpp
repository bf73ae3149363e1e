// A hidden window with an OpenGL context for the renderer's tests. Without a display the SDL
// offscreen driver (EGL on Mesa's llvmpipe) serves.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/game_view.hpp"
#include "app/platform/sdl_window.hpp"
#include "app/render/render_target.hpp"
#include "platform/engine/engine.hpp"

namespace rr::app::testing {

class GlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
      setenv("SDL_VIDEODRIVER", "offscreen", 0);
    window_ = std::make_unique<SdlWindow>();
    WindowSettings ws;
    ws.hidden = true;
    ws.vsync = false;
    ws.width = 320;
    ws.height = 200;
    std::string error;
    ASSERT_TRUE(window_->open(ws, &error)) << error;
    view_ = std::make_unique<GameView>();
    ASSERT_TRUE(view_->init());
  }
  static void TearDownTestSuite() {
    view_.reset();
    window_.reset();
  }

  // `frames` frames of the engine, each drawn at w x h; the image of the last.
  Image8 draw(Engine& engine, int w, int h, int frames = 1) {
    RenderTarget target(w, h);
    EXPECT_TRUE(target.ok());
    target.bind();
    UiInput input;
    for (int i = 0; i < frames; ++i) {
      engine.frame(1.0f / 60.0f);
      view_->layout(engine, w, h, input);
      view_->draw(engine, w, h, 1.0f / 60.0f, input);
    }
    return target.read();
  }

  static std::unique_ptr<SdlWindow> window_;
  static std::unique_ptr<GameView> view_;
};

inline std::unique_ptr<SdlWindow> GlTest::window_;
inline std::unique_ptr<GameView> GlTest::view_;

// Mean colour of a rectangle of the image.
struct Rgb {
  float r, g, b;
};
inline Rgb mean(const Image8& img, int x0, int y0, int w, int h) {
  double s[3] = {0, 0, 0};
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const uint8_t* p = img.at(x, y);
      for (int k = 0; k < 3; ++k) s[k] += p[k];
      ++n;
    }
  if (n == 0) return {0, 0, 0};
  return {static_cast<float>(s[0] / n), static_cast<float>(s[1] / n), static_cast<float>(s[2] / n)};
}

}  // namespace rr::app::testing

// Everything drawn in one frame: the scene, then the UI canvases, then the desktop's own
// overlays (ads on screen, the ad inspector).
#pragma once

#include <functional>
#include <memory>

#include "app/render/match_overlay.hpp"
#include "app/render/match_watch.hpp"
#include "app/render/pass_timer.hpp"
#include "app/render/render_quality.hpp"
#include "app/render/render_target.hpp"
#include "app/render/scene_renderer.hpp"
#include "app/render/upscaler.hpp"
#include "app/render/view_camera.hpp"
#include "app/ui/boot_loading_bar.hpp"
#include "app/ui/font_atlas.hpp"
#include "app/ui/ui_batch.hpp"
#include "app/ui/ui_input.hpp"
#include "app/ui/ui_painter.hpp"

namespace rr::app {

class GameView {
 public:
  // Needs a current OpenGL context; false (with a log line) when the GPU or the font fails.
  bool init();
  // Where the screens' UI is laid out: the window less a banner's strip and the not-saving
  // notice's.
  static PixelRect ui_area(Engine& engine, int width, int height);
  // Lays out the UI and refreshes the input's targets; call before handling this frame's events.
  void layout(Engine& engine, int width, int height, UiInput& input);
  // Draws into the bound framebuffer: the world, then the UI over it. `dt` is the scaled frame
  // time for animations.
  void draw(Engine& engine, int width, int height, float dt, const UiInput& input);
  // Below full scale the scene is drawn into an offscreen target of that share of the window and
  // stretched over the window as one textured triangle.
  void draw_world(Engine& engine, int width, int height, float dt);
  // What stretching a scaled scene over a `width` x `height` window costs, in ms, whatever the
  // scale: measured (by waiting for the drawing) the first time a size is asked for, drawing
  // into the bound framebuffer, which the next frame covers again.
  double stretch_ms(int width, int height);
  // The UI canvases and the overlays, in one batch.
  void draw_hud(Engine& engine, int width, int height, const UiInput& input);
  // Drawn over the UI each frame (ads, the inspector).
  void set_overlay(std::function<void(UiBatch&, int, int)> overlay) {
    overlay_ = std::move(overlay);
  }

  // Shadows by quality; the scale is the caller's (a fixed level's, or the controller's).
  void set_quality(Quality q) { scene_.set_shadows(quality_cast_shadows(q)); }
  void set_scale(float scale) { scale_ = scale; }
  float scale() const { return scale_; }
  PassTimer& timer() { return timer_; }

  SceneRenderer& scene() { return scene_; }
  UiPainter& painter() { return painter_; }
  const std::vector<UiNode>& nodes() const { return nodes_; }
  // What the match shows this frame (the sound follows its train warning).
  const MatchWatch& match() const { return watch_; }
  // Lets the match watch see every frame of `engine` (hits and wrecks happen between draws).
  // Call once per engine, before its frames run; the view must outlive the engine's frames.
  void watch_frames(Engine& engine);

 private:
  SceneRenderer scene_;
  PassTimer timer_;
  std::unique_ptr<RenderTarget> scaled_;  // the scene uses its lower-left part
  Upscaler upscaler_;
  float scale_ = 1.0f;
  int stretch_width_ = 0, stretch_height_ = 0;  // the size stretch_ms_ was measured at
  double stretch_ms_ = 0;
  FontAtlas font_;
  UiBatch batch_;
  UiPainter painter_{batch_};
  std::vector<UiNode> nodes_;
  std::function<void(UiBatch&, int, int)> overlay_;
  MatchWatch watch_;
  ViewCamera camera_;
  // Every scene program drawn once for the window's and a scaled target's framebuffer.
  void warm_up();
  std::optional<CameraPose> view_;  // this frame's, from the world to the HUD
  MatchOverlay match_overlay_;
  BootLoadingBar boot_bar_;
};

}  // namespace rr::app

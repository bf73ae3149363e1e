#include "app/game_view.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/ads/ad_presenter.hpp"
#include "app/ui/save_notice.hpp"
#include "scenes/front_end_hooks.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"

namespace rr::app {

bool GameView::init() {
  std::string path = FontAtlas::default_font_path();
  if (path.empty() || !font_.load(path))
    Log::info("ui: no DejaVu font found (install fonts-dejavu-core); texts are not drawn");
  if (!scene_.init() || !upscaler_.init()) return false;
  timer_.init();
  warm_up();
  scene_.set_timer(&timer_);
  return batch_.init(font_);
}

void GameView::warm_up() {
  // Into the window's framebuffer (full size) and into a scaled target's (another format), then
  // the stretch from one to the other: what any quality draws, compiled before the first frame.
  GLint window = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
  scene_.warm_up();
  RenderTarget small(64, 64);
  if (small.ok()) {
    small.bind();
    scene_.warm_up();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window));
    upscaler_.draw(small, 8, 8, 16, 16);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window));
}

void GameView::watch_frames(Engine& engine) {
  engine.add_system(Stage::Observe, [this](Engine& e) {
    watch_.update(e, e.time().delta);
    boot_bar_.update(e);
  });
}

PixelRect GameView::ui_area(Engine& engine, int width, int height) {
  return below_save_notice(engine.prefs(), game_area(engine, width, height), height);
}

void GameView::layout(Engine& engine, int width, int height, UiInput& input) {
  nodes_ = layout_ui(engine, ui_area(engine, width, height));
  // The targets come from this layout; draw_hud lays out again but does not refresh the input.
  input.refresh(nodes_);
}

void GameView::draw(Engine& engine, int width, int height, float dt, const UiInput& input) {
  draw_world(engine, width, height, dt);
  draw_hud(engine, width, height, input);
}

double GameView::stretch_ms(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  if (width == stretch_width_ && height == stretch_height_) return stretch_ms_;
  // The scaled target of a half-size scene; its size does not change what the stretch costs,
  // which writes every pixel of the window.
  int w = std::max(1, width / 2), h = std::max(1, height / 2);
  if (!scaled_ || scaled_->width() < w || scaled_->height() < h)
    scaled_ = std::make_unique<RenderTarget>(w, h);
  if (!scaled_->ok()) return 0;
  using Clock = std::chrono::steady_clock;
  glFinish();
  double best = 0;
  // The least of a few: the first may still compile the program for this framebuffer.
  for (int i = 0; i < 3; ++i) {
    auto t0 = Clock::now();
    upscaler_.draw(*scaled_, w, h, width, height);
    glFinish();
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    best = i == 0 ? ms : std::min(best, ms);
  }
  stretch_width_ = width, stretch_height_ = height, stretch_ms_ = best;
  return best;
}

void GameView::draw_world(Engine& engine, int width, int height, float dt) {
  view_ = camera_.update(engine, dt, watch_.shake());
  scene_.set_view(view_);
  int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale_)));
  int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale_)));
  if (w >= width || h >= height) {
    scene_.render(engine, width, height, dt);
    return;
  }
  // The caller may have bound something other than framebuffer 0, so the binding is read here and
  // restored before the final picture is drawn.
  GLint window = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
  // The target is only as large as the scaled scene (in whole tiles of the software
  // rasteriser, so a scale that moves a little keeps it): every pixel of it is cleared and
  // walked each frame, whatever part the scene covers.
  constexpr int kTile = 64;
  // At scale 0.75 a 1280x720 window gives a 960x540 scene in a 960x576 target; at 0.74, 947x533
  // rounds up to the same target, so nothing is reallocated.
  int tw = std::min(width, (w + kTile - 1) / kTile * kTile);
  int th = std::min(height, (h + kTile - 1) / kTile * kTile);
  if (!scaled_ || scaled_->width() != tw || scaled_->height() != th) {
    scaled_ = std::make_unique<RenderTarget>(tw, th);
    if (!scaled_->ok()) {
      Log::info("render: no offscreen target, drawing at full size");
      scaled_.reset();
      // Later frames then take the direct path above, until set_scale lowers the scale again.
      scale_ = 1.0f;
      glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window));
      scene_.render(engine, width, height, dt);
      return;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, scaled_->framebuffer());
  scene_.render(engine, w, h, dt);
  timer_.begin(Pass::Upscale);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window));
  upscaler_.draw(*scaled_, w, h, width, height);
  timer_.end(Pass::Upscale);
}

void GameView::draw_hud(Engine& engine, int width, int height, const UiInput& input) {
  glViewport(0, 0, width, height);
  // The layout again: this frame's steps may have moved, shown or hidden elements.
  PixelRect area = ui_area(engine, width, height);
  nodes_ = layout_ui(engine, area);
  painter_.set_owned_price(owned_vehicle_price(engine));
  // From here to the flush the order is back to front: UI, boot bar, match overlay, then the
  // caller's overlay on top.
  painter_.paint(nodes_, input, engine.time().unscaled_time, width, height);
  boot_bar_.draw(batch_, area, height);
  match_overlay_.draw(
      engine, {watch_, view_, nodes_, area, width, height, engine.time().unscaled_time}, batch_);
  if (overlay_) overlay_(batch_, width, height);
  timer_.begin(Pass::Hud);
  batch_.flush(width, height);
  timer_.end(Pass::Hud);
}

}  // namespace rr::app

#include "app/game_view.hpp"

#include "app/ads/ad_presenter.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"

namespace rr::app {

bool GameView::init() {
  std::string path = FontAtlas::default_font_path();
  if (path.empty() || !font_.load(path))
    Log::info("ui: no DejaVu font found (install fonts-dejavu-core); texts are not drawn");
  if (!scene_.init()) return false;
  return batch_.init(font_);
}

void GameView::watch_frames(Engine& engine) {
  engine.add_system(Stage::Audio, [this](Engine& e) { watch_.update(e, e.time().delta); });
}

void GameView::layout(Engine& engine, int width, int height, UiInput& input) {
  nodes_ = layout_ui(engine, game_area(engine, width, height));
  input.refresh(nodes_);
}

void GameView::draw(Engine& engine, int width, int height, float dt, const UiInput& input) {
  draw_world(engine, width, height, dt);
  draw_hud(engine, width, height, input);
}

void GameView::draw_world(Engine& engine, int width, int height, float dt) {
  view_ = camera_.update(engine, dt, watch_.shake());
  scene_.set_view(view_);
  scene_.render(engine, width, height, dt);
}

void GameView::draw_hud(Engine& engine, int width, int height, const UiInput& input) {
  // The layout again: this frame's steps may have moved, shown or hidden elements.
  PixelRect area = game_area(engine, width, height);
  nodes_ = layout_ui(engine, area);
  painter_.paint(nodes_, input, engine.time().unscaled_time, width, height);
  match_overlay_.draw(
      engine, {watch_, view_, nodes_, area, width, height, engine.time().unscaled_time}, batch_);
  if (overlay_) overlay_(batch_, width, height);
  batch_.flush(width, height);
}

}  // namespace rr::app

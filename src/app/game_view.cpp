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

void GameView::layout(Engine& engine, int width, int height, UiInput& input) {
  nodes_ = layout_ui(engine, game_area(engine, width, height));
  input.refresh(nodes_);
}

void GameView::draw(Engine& engine, int width, int height, float dt, const UiInput& input) {
  scene_.render(engine, width, height, dt);
  // The layout again: this frame's steps may have moved, shown or hidden elements.
  nodes_ = layout_ui(engine, game_area(engine, width, height));
  painter_.paint(nodes_, input, engine.time().unscaled_time, width, height);
  if (overlay_) overlay_(batch_, width, height);
  batch_.flush(width, height);
}

}  // namespace rr::app

#include "app/ui/boot_loading_bar.hpp"

#include <algorithm>

#include "app/ui/palette.hpp"
#include "app/ui/ui_batch.hpp"
#include "flow/boot/game_manager.hpp"
#include "flow/boot/privacy_listener.hpp"
#include "platform/engine/engine.hpp"

namespace rr::app {

namespace {

constexpr const char* kMenuCall = "LoadMenu";

// The countdown's length while one runs: the boot manager's on a later run, the privacy
// handler's after an accept.
std::optional<float> countdown(Engine& engine) {
  for (GameManager* m : engine.find_objects_of_type<GameManager>())
    if (engine.is_invoking(*m, kMenuCall)) return GameManager::kMenuDelay;
  for (PrivacyListener* p : engine.find_objects_of_type<PrivacyListener>())
    if (engine.is_invoking(*p, kMenuCall)) return PrivacyListener::kMenuDelay;
  return std::nullopt;
}

}  // namespace

void BootLoadingBar::update(Engine& engine) {
  std::optional<float> total = countdown(engine);
  if (!total) {
    started_.reset();
    progress_.reset();
    return;
  }
  // The call was made during the frame just run, whose time the clock shows now.
  double now = engine.time().time;
  if (!started_) started_ = now;
  progress_ = std::clamp(static_cast<float>((now - *started_) / *total), 0.0f, 1.0f);
}

PixelRect BootLoadingBar::track(const PixelRect& area, int height) {
  const float k = std::max(0.5f, static_cast<float>(height) / 720.0f);
  float w = std::min(area.w * 0.6f, 560 * k), h = 16 * k;
  // Just below the middle, where the loading cover says "Loading..." and the splash is bare.
  return {area.cx() - w * 0.5f, area.cy() + 62 * k, w, h};
}

void BootLoadingBar::draw(UiBatch& batch, const PixelRect& area, int height) const {
  if (!progress_) return;
  PixelRect t = track(area, height);
  float r = t.h * 0.5f;
  batch.rect({t.x - 3, t.y - 3, t.w + 6, t.h + 6}, palette::kPanelRaised, r + 3);
  float w = std::max(t.h, t.w * *progress_);
  batch.rect({t.x, t.y, w, t.h}, palette::kAccent, r);
}

}  // namespace rr::app

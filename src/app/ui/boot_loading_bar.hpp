// The bar the boot screen fills while the game waits out its start before the main menu: on a
// later run from the moment the boot screen shows, on the first run from the moment the privacy
// policy is accepted. It follows the boot scene's own countdown and changes nothing of it.
#pragma once

#include <optional>

#include "app/ui/ui_layout.hpp"

namespace rr {
class Engine;
}

namespace rr::app {

class UiBatch;

class BootLoadingBar {
 public:
  // Once per frame, after the engine's frame: notes when the countdown began.
  void update(Engine& engine);
  // The share of the wait gone (0 … 1); none while no countdown to the menu runs.
  std::optional<float> progress() const { return progress_; }

  // The bar's track inside `area` (the game's part of a window `height` pixels tall).
  static PixelRect track(const PixelRect& area, int height);
  void draw(UiBatch& batch, const PixelRect& area, int height) const;

 private:
  std::optional<double> started_;
  std::optional<float> progress_;
};

}  // namespace rr::app

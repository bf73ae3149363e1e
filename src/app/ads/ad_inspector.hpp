// The ad inspector overlay (F2 toggles it): for every ad format the current tier, load status,
// readiness and fallback-hook entry counts, and the last lines the ad layer wrote to the log.
// Reading it changes nothing in the ad layer.
//
// Threads: the log sink may be called from the SDK's threads; it only appends under its own lock.
#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/ui_batch.hpp"

namespace rr {
class Engine;
}

namespace rr::app {

struct AdFormatRow {
  std::string format;  // "iad", "vad", "rad", "riad", "smallBanner", ...
  std::string tier;    // "H", "M", "L" or "-"
  std::string status;  // "NotLoaded", "Loading", "Loaded", "NoInventory"
  bool ready = false;
  size_t medium_hooks = 0, low_hooks = 0;
};

class AdInspector {
 public:
  AdInspector();
  ~AdInspector();
  AdInspector(const AdInspector&) = delete;
  AdInspector& operator=(const AdInspector&) = delete;

  void toggle() { shown_ = !shown_; }
  bool shown() const { return shown_; }
  // The rows for the engine's ad manager; empty when the run has none (--no-ads).
  static std::vector<AdFormatRow> rows(Engine& engine);
  std::vector<std::string> last_lines() const;
  void draw(Engine& engine, UiBatch& batch, int width, int height);
  // The panel's X as last drawn; empty while the inspector is hidden.
  std::optional<PixelRect> close_button() const;

 private:
  static constexpr size_t kKeptLines = 10;
  bool shown_ = false;
  PixelRect close_{};
  int sink_ = 0;
  mutable std::mutex mutex_;
  std::deque<std::string> lines_;
};

}  // namespace rr::app

// The frame times of the last few seconds: frames per second, median and 99th percentile, for the
// F3 overlay and the resolution controller's view of the frame.
#pragma once

#include <deque>

namespace rr::app {

class FrameStats {
 public:
  explicit FrameStats(double window_seconds = 5.0) : window_(window_seconds) {}
  // A frame that ended at `time` (seconds, any steady origin) and took `ms`.
  void add(double time, double ms);
  int count() const { return static_cast<int>(frames_.size()); }
  // Frames per second over the window; 0 with fewer than two frames.
  double fps() const;
  // The frame time at quantile q (0..1) over the window, nearest rank; 0 when empty.
  double percentile(double q) const;

 private:
  struct Frame {
    double time, ms;
  };
  double window_;
  std::deque<Frame> frames_;
};

}  // namespace rr::app

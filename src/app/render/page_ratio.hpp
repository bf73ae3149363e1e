// The pixels a CSS pixel a page's canvas is drawn at: the device's own to start with, so the HUD's
// texts and edges have every pixel a phone's display has, and a step lower (3, 2, 1.5, then 1)
// whenever the frames keep falling behind the display with the scene already at its smallest.
// A page cannot time its GPU work (the browser draws after the frame's code returns), so there is
// no sign of room to grow back: a ratio given up stays given up for the page's life.
#pragma once

namespace rr::app {

class PageRatio {
 public:
  // Frames in a row the display had to wait for before a step down: a lone slow frame (a program
  // compiled on first use) says nothing about the frames to come.
  static constexpr int kMissedFrames = 3;

  explicit PageRatio(float device_ratio);
  float ratio() const { return ratio_; }
  // One frame: whether the display waited for it, and whether the scene was at its smallest
  // scale. True when the ratio stepped down.
  bool update(bool missed, bool scene_at_floor);

 private:
  float ratio_;
  int missed_ = 0;
};

}  // namespace rr::app

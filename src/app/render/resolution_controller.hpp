// Holds the frame budget by the size the 3D scene is drawn at: a scale of the window between 0.5
// and 1.0 (the HUD is always drawn at full size). Frames over the budget shrink the scale in
// proportion to the pixels they would save; a run of frames with room to spare grows it back in
// small steps, so the picture returns to full resolution without hunting up and down.
#pragma once

namespace rr::app {

class ResolutionController {
 public:
  static constexpr float kMinScale = 0.5f, kMaxScale = 1.0f;

  explicit ResolutionController(double budget_ms = 1000.0 / 120.0) : budget_ms_(budget_ms) {}
  void set_budget_ms(double ms) { budget_ms_ = ms; }
  // The work of a frame drawn at the current scale, in ms; returns the scale for the next frame.
  float update(double work_ms);
  float scale() const { return scale_; }
  // Back to full size (a new scene: its cost is not the last one's).
  void reset() { scale_ = kMaxScale, calm_ = 0, slow_ = 0; }

 private:
  double budget_ms_;
  float scale_ = kMaxScale;
  int calm_ = 0;  // frames in a row with room to spare
  int slow_ = 0;  // frames in a row over budget
};

}  // namespace rr::app

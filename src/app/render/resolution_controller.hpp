// Holds the frame budget by the size the 3D scene is drawn at: a scale of the window between 0.5
// and 1.0 (the HUD is always drawn at full size). Its model of a frame: the scene's cost follows
// its pixel count (the square of the scale), and a scaled scene adds the fixed cost of its
// stretch over the window (`set_stretch_ms`). Frames over the budget shrink the scale to what
// the model says fits; a run of frames with room to spare grows it back in small steps, so the
// picture returns to full resolution without hunting up and down. A scale whose pixels save less
// than its stretch costs is never chosen: just under full size the frame would be slower than at
// full size, so the controller goes from full size straight to a scale that pays, and back.
// The model cannot tell the frame's fixed work from its pixels: now and then, while scaled frames
// keep within the budget, one frame at full size is tried and kept when it fits.
#pragma once

namespace rr::app {

class ResolutionController {
 public:
  static constexpr float kMinScale = 0.5f, kMaxScale = 1.0f;

  explicit ResolutionController(double budget_ms = 1000.0 / 120.0) : budget_ms_(budget_ms) {}
  void set_budget_ms(double ms) { budget_ms_ = ms; }
  // What drawing the scene below full size adds to a frame whatever the scale, in ms: the
  // stretch of the scaled scene over the window (0: nothing, the cost is all pixels).
  void set_stretch_ms(double ms) { stretch_ms_ = ms > 0 ? ms : 0; }
  double stretch_ms() const { return stretch_ms_; }
  // The work of a frame drawn at the current scale, in ms; returns the scale for the next frame.
  float update(double work_ms);
  float scale() const { return scale_; }
  // Back to full size (a new scene: its cost is not the last one's).
  void reset() {
    scale_ = kMaxScale, calm_ = 0, slow_ = 0, steady_ = 0, probe_from_ = 0;
    probe_wait_ = kFirstProbeWait;
  }

  // The model's cost of a frame at `scale` when the frame at full size costs `full_ms`.
  double predicted_ms(double full_ms, float scale) const;
  // The largest scale below full size whose frame is cheaper than full size's, by the model; 0
  // when no scale down to kMinScale is.
  float largest_paying_scale(double full_ms) const;

 private:
  double budget_ms_;
  double stretch_ms_ = 0;
  float scale_ = kMaxScale;
  int calm_ = 0;  // frames in a row with room to spare
  int slow_ = 0;  // frames in a row over budget
  static constexpr int kFirstProbeWait = 180;
  int steady_ = 0;                    // scaled frames in a row within budget
  int probe_wait_ = kFirstProbeWait;  // of them before a full-size try
  float probe_from_ = 0;              // the scale a full-size try came from; 0: none
};

}  // namespace rr::app

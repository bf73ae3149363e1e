// How long each pass of a frame takes on the GPU, from GL timer queries read a few frames later
// (so reading never waits for the GPU). The engine's step is timed on the CPU and added here, so
// one record holds the whole frame's breakdown for the frame log and the F3 overlay.
#pragma once

#include <array>
#include <cstddef>

#include "app/render/gl.hpp"

namespace rr::app {

enum class Pass { Step, Shadow, Opaque, Sky, Effects, Upscale, Hud, Count };
inline constexpr size_t kPassCount = static_cast<size_t>(Pass::Count);
// Short names, for the frame log's header and the overlay.
const char* pass_name(Pass pass);

using PassTimes = std::array<double, kPassCount>;  // ms, 0 for a pass that did not run

class PassTimer {
 public:
  PassTimer() = default;
  ~PassTimer();
  PassTimer(const PassTimer&) = delete;
  PassTimer& operator=(const PassTimer&) = delete;

  // Needs a current context; without timer queries only the CPU passes are reported.
  void init();
  // Starts a frame's record; collects whatever finished frames have come back.
  void begin_frame();
  // Brackets a GPU pass (passes do not nest).
  void begin(Pass pass);
  void end(Pass pass);
  void add_cpu(Pass pass, double ms) { frame_cpu_[static_cast<size_t>(pass)] += ms; }
  // The latest frame whose results are all in (a few frames behind).
  const PassTimes& last() const { return last_; }

 private:
  static constexpr size_t kLag = 4;  // frames in flight
  struct Slot {
    std::array<GLuint, kPassCount> query{};
    std::array<bool, kPassCount> used{};
    PassTimes cpu{};
    bool pending = false;
  };
  void collect(Slot& s);

  std::array<Slot, kLag> slots_{};
  size_t current_ = 0;
  PassTimes frame_cpu_{}, last_{};
  bool ready_ = false;
  bool open_ = false;
};

}  // namespace rr::app

// How long each pass of a frame takes, from GL timer queries read a few frames later (so reading
// never waits for the GPU), or, in sync mode, by waiting for each pass to finish. The engine's
// step and the present are timed on the CPU and added here, so one record holds the whole frame's
// breakdown for the frame log and the F3 overlay.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "app/render/gl.hpp"

namespace rr::app {

// Present is last: the frame log's columns follow this order and readers go by position.
enum class Pass { Step, Shadow, Opaque, Sky, Effects, Upscale, Hud, Present, Count };
inline constexpr size_t kPassCount = static_cast<size_t>(Pass::Count);
// Short names, for the frame log's header and the overlay.
const char* pass_name(Pass pass);

using PassTimes = std::array<double, kPassCount>;  // ms, 0 for a pass that did not run

// The work of a frame's passes, without the present: under vsync the present waits for the
// display, which is no work.
double work_ms(const PassTimes& passes);

// A software rasteriser (Mesa's llvmpipe or softpipe, SwiftShader) by its GL_RENDERER string:
// its timer queries measure only the queueing of the commands, not the drawing.
bool is_software_renderer(std::string_view renderer);

class PassTimer {
 public:
  PassTimer() = default;
  ~PassTimer();
  PassTimer(const PassTimer&) = delete;
  PassTimer& operator=(const PassTimer&) = delete;

  // Needs a current context; without timer queries only the CPU passes are reported.
  void init();
  // Times each pass between two glFinish calls on the CPU's clock: the true cost of each pass
  // where timer queries say nothing, paid for with the overlap of the CPU and the GPU (or the
  // rasteriser's threads), so the frames themselves get slower.
  void set_sync(bool on) { sync_ = on; }
  bool sync() const { return sync_; }
  bool software() const { return software_; }
  const std::string& renderer() const { return renderer_; }
  // How the passes are timed, for the frame log's header; in a few words, for the overlay.
  std::string method() const;
  const char* method_short() const;

  // Starts a frame's record; collects whatever finished frames have come back.
  void begin_frame();
  // Brackets a GPU pass (passes do not nest).
  void begin(Pass pass);
  void end(Pass pass);
  void add_cpu(Pass pass, double ms) { frame_cpu_[static_cast<size_t>(pass)] += ms; }
  // The latest frame whose results are all in (a few frames behind; the one before in sync
  // mode).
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
  bool sync_ = false;
  bool software_ = false;
  std::string renderer_;
  Pass open_pass_ = Pass::Step;
  std::chrono::steady_clock::time_point opened_at_;
};

}  // namespace rr::app

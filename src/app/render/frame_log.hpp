// `--frame-log FILE`: one line a frame, so frame times can be read on any machine: the time since
// the first frame (s), the frame (ms, start to start), the scene's scale of the window, and the
// passes' ms, the present's last. The passes come from GL timer queries, which return a few frames
// late, so each line holds the latest breakdown known at that frame; or, with --frame-log-sync,
// from waiting for each pass, one frame late. The header's second line says which, and on what
// renderer.
#pragma once

#include <cstdio>
#include <string>

#include "app/render/pass_timer.hpp"

namespace rr::app {

class FrameLog {
 public:
  FrameLog() = default;
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  // Creates or truncates the file and writes the header: the columns, then how the passes are
  // timed (`method`); false with the reason in `error`.
  bool open(const std::string& path, const std::string& method, std::string* error);
  bool is_open() const { return file_ != nullptr; }
  void write(double time_s, double frame_ms, float scale, const PassTimes& passes);

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace rr::app

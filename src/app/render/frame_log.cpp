/*
 * Writes a space-separated text table, one row per call, to a file this object owns. Header and
 * rows both follow the order of Pass, which keeps names above their values.
 */
#include "app/render/frame_log.hpp"

#include <cerrno>
#include <cstring>

namespace rr::app {

FrameLog::~FrameLog() {
  if (file_) std::fclose(file_);
}

bool FrameLog::open(const std::string& path, const std::string& method, std::string* error) {
  // Reopening drops the earlier file first. If the new one cannot be opened, file_ is null and
  // write() does nothing.
  if (file_) std::fclose(file_);
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    if (error) *error = "cannot write the frame log " + path + ": " + std::strerror(errno);
    return false;
  }
  // A line at a time: the log stays whole however the window is closed.
  std::setvbuf(file_, nullptr, _IOLBF, 0);
  // The buffering mode must be set before this, the first output to the stream.
  std::fputs("# time_s frame_ms scale", file_);
  for (size_t i = 0; i < kPassCount; ++i)
    std::fprintf(file_, " %s_ms", pass_name(static_cast<Pass>(i)));
  std::fprintf(file_, "\n# passes: %s\n", method.c_str());
  return true;
}

void FrameLog::write(double time_s, double frame_ms, float scale, const PassTimes& passes) {
  if (!file_) return;
  std::fprintf(file_, "%.4f %.3f %.2f", time_s, frame_ms, static_cast<double>(scale));
  for (double ms : passes) std::fprintf(file_, " %.3f", ms);
  std::fputc('\n', file_);
}

}  // namespace rr::app

/*
 * Keeps frame times in a deque, oldest first, dropping those older than the window as new ones
 * arrive, and works out rates and percentiles on request.
 */
#include "app/render/frame_stats.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rr::app {

void FrameStats::add(double time, double ms) {
  frames_.push_back({time, ms});
  while (!frames_.empty() && frames_.front().time < time - window_) frames_.pop_front();
}

double FrameStats::fps() const {
  if (frames_.size() < 2) return 0;
  double span = frames_.back().time - frames_.front().time;
  // Frames bound one interval fewer than their count: 61 frames spanning one second give 60.
  return span > 0 ? static_cast<double>(frames_.size() - 1) / span : 0;
}

double FrameStats::percentile(double q) const {
  if (frames_.empty()) return 0;
  std::vector<double> ms;
  ms.reserve(frames_.size());
  for (const Frame& f : frames_) ms.push_back(f.ms);
  double rank = std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(ms.size()));
  // Ranks start at 1, so ten frames at q 0.5 give rank 5, index 4.
  size_t k = static_cast<size_t>(std::max(1.0, rank)) - 1;
  std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(k), ms.end());
  return ms[k];
}

}  // namespace rr::app

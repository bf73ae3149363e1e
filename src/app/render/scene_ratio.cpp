/*
 * Turns a limit on pixels per window unit into a share of the drawable's width.
 */
#include "app/render/scene_ratio.hpp"

#include <algorithm>

namespace rr::app {

float scene_ratio_share(int drawable_w, int window_w, float ratio) {
  if (drawable_w <= 0 || window_w <= 0 || !(ratio > 0)) return 1.0f;
  float density = static_cast<float>(drawable_w) / static_cast<float>(window_w);
  // With 1200 pixels over 400 units the density is 3, so a ratio of 1 gives a third.
  return std::min(1.0f, ratio / density);
}

}  // namespace rr::app

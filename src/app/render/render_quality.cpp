/*
 * Maps a quality level to the scene's starting scale and its kind of shadows.
 */
#include "app/render/render_quality.hpp"

namespace rr::app {

float quality_scale(Quality q) {
  switch (q) {
    case Quality::Low:
      return 0.5f;
    case Quality::Medium:
    case Quality::High:
    case Quality::Auto:
      return 1.0f;
  }
  // Reached only by a value outside the enum, which then draws at full size.
  return 1.0f;
}

bool quality_cast_shadows(Quality q) {
  return q == Quality::High || q == Quality::Auto;
}

}  // namespace rr::app

/*
 * Picks near or far models by comparing a distance with the limit of the model's family.
 */
#include "app/render/render_detail.hpp"

namespace rr::app {

// The comparisons are strict, so a wheel at exactly 40 m is still near, as is a negative distance,
// which the renderer passes when the eye is inside a model's bounding sphere.
Detail detail_at(Family family, float distance) {
  switch (family) {
    case Family::Wheel:
      return distance > kFarWheels ? Detail::Far : Detail::Near;
    case Family::Rails:
      return distance > kFarTrack ? Detail::Far : Detail::Near;
    case Family::Container:
    case Family::Shed:
    case Family::Gantry:
      return distance > kFarProps ? Detail::Far : Detail::Near;
    default:
      return Detail::Near;
  }
}

bool has_far_model(Family family) {
  // Keep this list in step with the kFarProps cases above: the renderer asks detail_at about a
  // prop only when this is true.
  return family == Family::Container || family == Family::Shed || family == Family::Gantry;
}

}  // namespace rr::app

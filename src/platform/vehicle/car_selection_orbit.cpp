/*
 * Adds drags to a yaw angle and, while no drag is held, walks it back to 0 at a constant rate in
 * unscaled time.
 */
#include "platform/vehicle/car_selection_orbit.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.hpp"

namespace rr {

void CarSelectionOrbit::describe(TypeBuilder<CarSelectionOrbit>& t) {
  t.field("yaw", &CarSelectionOrbit::yaw).field("return_speed", &CarSelectionOrbit::return_speed);
}

void CarSelectionOrbit::drag(float degrees) {
  dragging = true;
  // Wraps to -180..180, so the return takes the shorter way: 170 + 30 becomes -160.
  yaw = std::remainder(yaw + degrees, 360.0f);
}

void CarSelectionOrbit::update() {
  if (dragging) return;
  float step = return_speed * engine().time().unscaled_delta;
  yaw = yaw > 0 ? std::max(0.0f, yaw - step) : std::min(0.0f, yaw + step);
}

}  // namespace rr

#include "platform/vehicle/car_selection_orbit.hpp"

namespace rr {

void CarSelectionOrbit::describe(TypeBuilder<CarSelectionOrbit>& t) {
  t.field("yaw", &CarSelectionOrbit::yaw);
}
void CarSelectionOrbit::drag(float degrees) {
  dragging = true;
  yaw += degrees;
}
void CarSelectionOrbit::update() {}

}  // namespace rr

#include "platform/vehicle/chase_camera.hpp"

namespace rr {

void ChaseCamera::describe(TypeBuilder<ChaseCamera>& t) {
  t.field("distance", &ChaseCamera::distance);
}
ObjectRef ChaseCamera::followed() const {
  return target;
}
void ChaseCamera::late_update() {}

}  // namespace rr

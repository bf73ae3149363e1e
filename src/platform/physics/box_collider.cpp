#include "platform/physics/box_collider.hpp"

namespace rr {

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
  t.field<bool>("is_trigger", &BoxCollider::is_trigger);
}
OwnedShape BoxCollider::make_shape(const Vec3&) const {
  return {};
}

}  // namespace rr

#include "platform/physics/capsule_collider.hpp"

namespace rr {

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
  t.field<bool>("is_trigger", &CapsuleCollider::is_trigger);
}
OwnedShape CapsuleCollider::make_shape(const Vec3&) const {
  return {};
}

}  // namespace rr

#include "platform/physics/sphere_collider.hpp"

namespace rr {

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
  t.field<bool>("is_trigger", &SphereCollider::is_trigger);
}
OwnedShape SphereCollider::make_shape(const Vec3&) const {
  return {};
}

}  // namespace rr

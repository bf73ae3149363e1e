#include "platform/physics/mesh_collider.hpp"

namespace rr {

void MeshCollider::describe(TypeBuilder<MeshCollider>& t) {
  t.field<bool>("is_trigger", &MeshCollider::is_trigger);
}
OwnedShape MeshCollider::make_shape(const Vec3&) const {
  return {};
}

}  // namespace rr

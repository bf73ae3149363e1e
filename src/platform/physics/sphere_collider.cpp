/*
 * Describes a sphere collider's fields and builds its Bullet shape.
 */
#include "platform/physics/sphere_collider.hpp"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace rr {

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
  t.field<bool>("is_trigger", &SphereCollider::is_trigger).field("radius", &SphereCollider::radius);
}

OwnedShape SphereCollider::make_shape(const Vec3& s) const {
  // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, -3, 2) gives 1.5.
  float k = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
  return {nullptr, std::make_shared<btSphereShape>(radius * k)};
}

}  // namespace rr

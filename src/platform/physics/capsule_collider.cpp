/*
 * Builds a Bullet capsule along the chosen local axis, scaling its length and its radius
 * separately.
 */
#include "platform/physics/capsule_collider.hpp"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace rr {

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
  t.field<bool>("is_trigger", &CapsuleCollider::is_trigger)
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height);
}

OwnedShape CapsuleCollider::make_shape(const Vec3& s) const {
  float sx = std::abs(s.x), sy = std::abs(s.y), sz = std::abs(s.z);
  float along = axis == Axis::X ? sx : axis == Axis::Y ? sy : sz;
  // The cross-section must stay round, so the larger of the two other scales sets the radius.
  float across = axis == Axis::X   ? std::max(sy, sz)
                 : axis == Axis::Y ? std::max(sx, sz)
                                   : std::max(sx, sy);
  float r = radius * across;
  // Bullet wants the length without the caps: radius 0.5, height 2 and scale (1, 2, 1) along Y
  // give 4 - 1 = 3. A height below two radii gives 0, a sphere.
  float cylinder = std::max(0.0f, height * along - 2 * r);
  std::shared_ptr<btCollisionShape> shape;
  switch (axis) {
    case Axis::X:
      shape = std::make_shared<btCapsuleShapeX>(r, cylinder);
      break;
    case Axis::Y:
      shape = std::make_shared<btCapsuleShape>(r, cylinder);
      break;
    case Axis::Z:
      shape = std::make_shared<btCapsuleShapeZ>(r, cylinder);
      break;
  }
  return {nullptr, shape};
}

}  // namespace rr

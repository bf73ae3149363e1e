/*
 * Turns the box's full extents and the object's scale into a Bullet box shape.
 */
#include "platform/physics/box_collider.hpp"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "platform/physics/bullet_convert.hpp"

namespace rr {

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
  t.field<bool>("is_trigger", &BoxCollider::is_trigger);
}

OwnedShape BoxCollider::make_shape(const Vec3& s) const {
  // Bullet takes half extents, and abs keeps mirrored scales positive: size 2 at scale -3 gives 3.
  Vec3 half{std::abs(size.x * s.x) * 0.5f, std::abs(size.y * s.y) * 0.5f,
            std::abs(size.z * s.z) * 0.5f};
  return {nullptr, std::make_shared<btBoxShape>(to_bt(half))};
}

}  // namespace rr

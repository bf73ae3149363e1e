// A box collider: `size` is the full extent along the object's local axes.
#pragma once

#include "platform/physics/collider.hpp"

namespace rr {

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
 public:
  static constexpr const char* kTypeName = "BoxCollider";
  static void describe(TypeBuilder<BoxCollider>& t);
  Vec3 size = Vec3::one();
  OwnedShape make_shape(const Vec3& scale) const override;
};

}  // namespace rr

// A capsule collider: `height` is the full length including both caps, along a local axis.
#pragma once

#include "platform/physics/collider.hpp"

namespace rr {

class CapsuleCollider : public ComponentOf<CapsuleCollider, Collider> {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };
  static constexpr const char* kTypeName = "CapsuleCollider";
  static void describe(TypeBuilder<CapsuleCollider>& t);
  float radius = 0.5f;
  float height = 2;
  Axis axis = Axis::Y;
  OwnedShape make_shape(const Vec3& scale) const override;
};

}  // namespace rr

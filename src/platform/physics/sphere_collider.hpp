// A sphere collider.
#pragma once

#include "platform/physics/collider.hpp"

namespace rr {

// Adds a radius to the Collider base and overrides make_shape, which returns an OwnedShape for the
// scale passed in.
class SphereCollider : public ComponentOf<SphereCollider, Collider> {
 public:
  static constexpr const char* kTypeName = "SphereCollider";
  static void describe(TypeBuilder<SphereCollider>& t);
  float radius = 0.5f;
  OwnedShape make_shape(const Vec3& scale) const override;
};

}  // namespace rr

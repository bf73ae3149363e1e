// A triangle mesh collider for static scenery (ground, ramps). Under a moving body it is replaced
// by its bounding box, since concave meshes cannot move.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/collider.hpp"

namespace rr {

class MeshCollider : public ComponentOf<MeshCollider, Collider> {
 public:
  static constexpr const char* kTypeName = "MeshCollider";
  static void describe(TypeBuilder<MeshCollider>& t);

  // Vertices in the object's local space and three indices per triangle.
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;

  OwnedShape make_shape(const Vec3& scale) const override;
  bool concave() const override { return true; }
};

}  // namespace rr

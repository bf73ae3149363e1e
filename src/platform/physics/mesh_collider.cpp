/*
 * Builds a static Bullet triangle mesh from the indexed vertices, with the object's scale baked
 * into every point.
 */
#include "platform/physics/mesh_collider.hpp"

#include <btBulletCollisionCommon.h>

#include "platform/engine/log.hpp"
#include "platform/physics/bullet_convert.hpp"

namespace rr {

void MeshCollider::describe(TypeBuilder<MeshCollider>& t) {
  t.field<bool>("is_trigger", &MeshCollider::is_trigger);
}

OwnedShape MeshCollider::make_shape(const Vec3& s) const {
  auto mesh = std::make_shared<btTriangleMesh>();
  size_t n = vertices.size();
  // One or two indices left over at the end form no triangle and are ignored.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] >= n || indices[i + 1] >= n || indices[i + 2] >= n) {
      Log::info("physics: mesh triangle " + std::to_string(i / 3) + " names a missing vertex");
      continue;
    }
    mesh->addTriangle(to_bt(scale(vertices[indices[i]], s)),
                      to_bt(scale(vertices[indices[i + 1]], s)),
                      to_bt(scale(vertices[indices[i + 2]], s)));
  }
  // An empty result tells build_collider to register nothing.
  if (mesh->getNumTriangles() == 0) return {};
  // The shape reads the triangles through a raw pointer, so the mesh travels along as keep_alive.
  return {mesh, std::make_shared<btBvhTriangleMeshShape>(mesh.get(), true)};
}

}  // namespace rr

// A model's triangles kept on the CPU with their bounds: the frame's batch copies them into
// place, and culling asks for the bounds without walking the vertices.
#pragma once

#include "app/render/mesh_data.hpp"

namespace rr::app {

class ModelMesh {
 public:
  explicit ModelMesh(MeshData data);

  const MeshData& data() const { return data_; }
  int triangle_count() const { return static_cast<int>(data_.vertices.size() / 3); }
  // Bounding sphere in the mesh's frame, for culling.
  Vec3 center() const { return center_; }
  float radius() const { return radius_; }
  Vec3 lo() const { return lo_; }
  Vec3 hi() const { return hi_; }

 private:
  MeshData data_;
  Vec3 center_, lo_, hi_;
  float radius_ = 0;
};

}  // namespace rr::app

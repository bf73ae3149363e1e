// A mesh uploaded to the GPU: one vertex buffer of flat-shaded triangles.
#pragma once

#include "app/render/gl.hpp"
#include "app/render/mesh_data.hpp"

namespace rr::app {

// Points attributes 0, 1 and 2 (position, normal, colour) of the bound vertex array into the
// bound buffer of `Vertex`es: the layout every mesh program reads.
void set_vertex_layout();

class GpuMesh {
 public:
  explicit GpuMesh(const MeshData& data);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void draw() const;
  int triangle_count() const { return count_ / 3; }
  // Bounding sphere in the mesh's frame, for culling.
  Vec3 center() const { return center_; }
  float radius() const { return radius_; }
  Vec3 lo() const { return lo_; }
  Vec3 hi() const { return hi_; }

 private:
  GLuint vao_ = 0, vbo_ = 0;
  GLsizei count_ = 0;
  Vec3 center_, lo_, hi_;
  float radius_ = 0;
};

}  // namespace rr::app

/*
 * Uploads a mesh once into its own vertex array and buffer, then draws it by binding just the
 * array. Construction, drawing and destruction need a current GL context.
 */
#include "app/render/gpu_mesh.hpp"

#include <cstddef>

namespace rr::app {

void set_vertex_layout() {
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, px)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, nx)));
  glEnableVertexAttribArray(2);
  // Colour bytes are normalised: 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, r)));
}

GpuMesh::GpuMesh(const MeshData& data) : count_(static_cast<GLsizei>(data.vertices.size())) {
  data.bounds(lo_, hi_);
  center_ = (lo_ + hi_) * 0.5f;
  // Half the box's diagonal reaches its corners, so the sphere holds the whole box.
  radius_ = (hi_ - lo_).length() * 0.5f;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  // The array records the buffer bound at this moment, so both must be bound first.
  set_vertex_layout();
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::draw() const {
  if (count_ == 0) return;
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, count_);
}

}  // namespace rr::app

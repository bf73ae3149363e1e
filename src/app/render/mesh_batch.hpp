// Every model of one pass in a single vertex buffer, moved into place and painted on the CPU, so
// the pass is one draw call. On a software rasteriser each draw costs far more (its state, its
// run through the vertex stage) than the few dozen vertices of a low-poly model, and the scene
// has about a hundred of them.
#pragma once

#include <vector>

#include "app/render/gl.hpp"
#include "app/render/mat4.hpp"
#include "app/render/mesh_data.hpp"

namespace rr::app {

// The strongest glow a batched vertex carries: its alpha holds 1 - glow / kMaxGlow.
constexpr float kMaxGlow = 2.0f;

// Appends `mesh` moved by `model` to `out`: positions in the world, normals through the model's
// linear part (unnormalised; the shader normalises), paint vertices (alpha 0) in `tint`, the
// rest in their own colour, and every alpha holding `glow` (clamped to 0..kMaxGlow).
void append_placed(std::vector<Vertex>& out, const MeshData& mesh, const Mat4& model,
                   const Color& tint, float glow);

class MeshBatch {
 public:
  MeshBatch() = default;
  ~MeshBatch();
  MeshBatch(const MeshBatch&) = delete;
  MeshBatch& operator=(const MeshBatch&) = delete;

  void clear() { vertices_.clear(); }
  void add(const MeshData& mesh, const Mat4& model, const Color& tint, float glow) {
    append_placed(vertices_, mesh, model, tint, glow);
  }
  // For vertices already in place, appended directly.
  std::vector<Vertex>& vertices() { return vertices_; }
  // Uploads what was added since clear() and draws it in one call (needs a current context).
  void draw();
  bool empty() const { return vertices_.empty(); }
  int triangle_count() const { return static_cast<int>(vertices_.size() / 3); }

 private:
  std::vector<Vertex> vertices_;
  GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace rr::app

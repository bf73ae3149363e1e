/*
 * Gathers models as world-space triangles in one CPU-side vector, then uploads and draws them
 * together. append_placed() does the moving and painting, and draw() creates its GL objects on
 * first use. draw() leaves the vertices in place, so without clear() the next pass would draw them
 * again.
 */
#include "app/render/mesh_batch.hpp"

#include <algorithm>
#include <cmath>

#include "app/render/gpu_mesh.hpp"

namespace rr::app {

namespace {
uint8_t unit_byte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

void append_placed(std::vector<Vertex>& out, const MeshData& mesh, const Mat4& model,
                   const Color& tint, float glow) {
  const float* m = model.m.data();  // column-major
  // Glow 0 gives 255, glow 1 gives 128 and glow 2 or more gives 0.
  const uint8_t alpha = unit_byte(1.0f - std::clamp(glow, 0.0f, kMaxGlow) / kMaxGlow);
  // Paint vertices all take the same colour; work out each of the mesh's few colours once.
  const uint8_t tr = unit_byte(tint.r), tg = unit_byte(tint.g), tb = unit_byte(tint.b);
  out.reserve(out.size() + mesh.vertices.size());
  for (const Vertex& v : mesh.vertices) {
    Vertex o;
    o.px = m[0] * v.px + m[4] * v.py + m[8] * v.pz + m[12];
    o.py = m[1] * v.px + m[5] * v.py + m[9] * v.pz + m[13];
    o.pz = m[2] * v.px + m[6] * v.py + m[10] * v.pz + m[14];
    o.nx = m[0] * v.nx + m[4] * v.ny + m[8] * v.nz;
    o.ny = m[1] * v.nx + m[5] * v.ny + m[9] * v.nz;
    o.nz = m[2] * v.nx + m[6] * v.ny + m[10] * v.nz;
    if (v.a == 0) {
      // Adding 127 rounds to nearest: 100 times 4 gives 527 / 255 = 2, where plain division gives
      // 1.
      o.r = static_cast<uint8_t>((v.r * tr + 127) / 255);
      o.g = static_cast<uint8_t>((v.g * tg + 127) / 255);
      o.b = static_cast<uint8_t>((v.b * tb + 127) / 255);
    } else if (v.a == 255) {
      o.r = v.r, o.g = v.g, o.b = v.b;
    } else {
      // Partly painted: the shader's old mix of the tinted and the own colour.
      float a = static_cast<float>(v.a) / 255.0f;
      // `a` is the share of the vertex's own colour: own 200 with alpha 128 over a tint of 0 gives
      // 100.
      auto part = [&](uint8_t own, uint8_t t) {
        float c = static_cast<float>(own) / 255.0f;
        return unit_byte(c * static_cast<float>(t) / 255.0f * (1 - a) + c * a);
      };
      o.r = part(v.r, tr), o.g = part(v.g, tg), o.b = part(v.b, tb);
    }
    // The source alpha, which marked paint, is overwritten here, so placed vertices can't be
    // painted a second time.
    o.a = alpha;
    out.push_back(o);
  }
}

MeshBatch::~MeshBatch() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void MeshBatch::draw() {
  if (vertices_.empty()) return;
  // The vertex array records the buffer bound while the layout is set, so both are bound first and
  // this is done once.
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    set_vertex_layout();
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
               vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
}

}  // namespace rr::app

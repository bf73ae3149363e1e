// Geometry on the CPU: flat-shaded triangles with a colour per vertex, built by small shape
// helpers. Every triangle is stored so that its vertices turn counter-clockwise about its outward
// normal by the right-hand rule in world coordinates.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/engine/ui.hpp"

namespace rr::app {

// The colour of painted parts: alpha 0 marks them to be tinted by the renderable's own colour.
inline const Color kPaint{1, 1, 1, 0};

// How finely a model is built: its far model drops what comes out a few pixels across.
enum class Detail { Near, Far };

struct Vertex {
  float px, py, pz;
  float nx, ny, nz;
  uint8_t r, g, b, a;
};

struct MeshData {
  std::vector<Vertex> vertices;  // three per triangle

  // A triangle facing along `outward` (its winding is fixed to match).
  void triangle(Vec3 a, Vec3 b, Vec3 c, const Vec3& outward, const Color& color);
  void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outward,
            const Color& color);
  // An axis-aligned box around `center`, then rotated by `rot` about `center`.
  void box(const Vec3& center, const Vec3& half, const Color& color,
           const Quat& rot = Quat::identity());
  // A box whose top face slopes from height `h_back` at -z to `h_front` at +z (ramps, noses).
  void wedge(const Vec3& base_center, const Vec3& half, float h_back, float h_front,
             const Color& color);
  // A cylinder along the local x axis (wheels, rails, posts after rotation).
  void cylinder(const Vec3& center, float radius, float half_length, int segments,
                const Color& color, const Quat& rot = Quat::identity());
  // A frustum along +y from radius r0 at the base to r1 at height h.
  void frustum(const Vec3& base, float r0, float r1, float h, int segments, const Color& color);
  void sphere(const Vec3& center, float radius, int rings, int segments, const Color& color);
  void append(const MeshData& other);
  // Axis-aligned bounds of every vertex; zero when empty.
  void bounds(Vec3& lo, Vec3& hi) const;
};

Color shade(const Color& c, float factor);
Color mix(const Color& a, const Color& b, float t);

}  // namespace rr::app

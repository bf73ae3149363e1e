/*
 * Builds low-poly shapes as plain triangle lists with one flat normal per face. The shapes compute
 * corners and a rough outward direction, and pass them through quad() to triangle(), the one place
 * that settles winding, normal and bytes. Vertices are not shared between triangles, so every
 * three entries form one. The colour's alpha travels with them, and append_placed() reads it as
 * the share of own colour against tint.
 */
#include "app/render/mesh_data.hpp"

#include <algorithm>
#include <cmath>

namespace rr::app {

namespace {
uint8_t to_byte(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

// Alpha is left alone so that shading a painted face doesn't change how it takes the tint. A
// factor above 1 may push a channel past 1; to_byte() clamps it.
Color shade(const Color& c, float f) {
  return {c.r * f, c.g * f, c.b * f, c.a};
}
Color mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

void MeshData::triangle(Vec3 a, Vec3 b, Vec3 c, const Vec3& outward, const Color& color) {
  Vec3 n = cross(b - a, c - a);
  // The cross product is twice the triangle's area long, so this drops corners that coincide or
  // lie in line, whose normal can't be normalised. Shapes rely on it where a face collapses to a
  // point.
  if (n.length_squared() < 1e-14f) return;
  // Swapping two corners reverses the winding, and the normal is turned with it so they stay in
  // agreement. Callers may therefore list corners either way round; `outward` needs no unit
  // length, only to lie on the face's outer side.
  if (dot(n, outward) < 0) std::swap(b, c), n = -n;
  n = n.normalized();
  for (const Vec3& p : {a, b, c})
    vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, to_byte(color.r), to_byte(color.g),
                        to_byte(color.b), to_byte(color.a)});
}

// The corners must follow the outline in order, since the split runs from a to c.
void MeshData::quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outward,
                    const Color& color) {
  triangle(a, b, c, outward, color);
  triangle(a, c, d, outward, color);
}

// `h` holds half sizes: {1, 2, 3} makes a box of 2 by 4 by 6, turned about its centre.
void MeshData::box(const Vec3& ctr, const Vec3& h, const Color& color, const Quat& rot) {
  auto p = [&](float sx, float sy, float sz) {
    return ctr + rot * Vec3{sx * h.x, sy * h.y, sz * h.z};
  };
  Vec3 X = rot * Vec3{1, 0, 0}, Y = rot * Vec3{0, 1, 0}, Z = rot * Vec3{0, 0, 1};
  Color side = shade(color, 0.92f);
  quad(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), X, side);
  quad(p(-1, -1, -1), p(-1, 1, -1), p(-1, 1, 1), p(-1, -1, 1), -X, side);
  quad(p(-1, 1, -1), p(1, 1, -1), p(1, 1, 1), p(-1, 1, 1), Y, color);
  quad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), -Y, shade(color, 0.7f));
  quad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), Z, color);
  quad(p(-1, -1, -1), p(1, -1, -1), p(1, 1, -1), p(-1, 1, -1), -Z, color);
}

// `b` is the middle of the base. The top slopes from h_back at the -z end to h_front at the +z
// end, and h.y is not read.
void MeshData::wedge(const Vec3& b, const Vec3& h, float h_back, float h_front,
                     const Color& color) {
  Vec3 lbk{b.x - h.x, b.y, b.z - h.z}, rbk{b.x + h.x, b.y, b.z - h.z};
  Vec3 lfr{b.x - h.x, b.y, b.z + h.z}, rfr{b.x + h.x, b.y, b.z + h.z};
  Vec3 up{0, 1, 0};
  Vec3 lbt = lbk + up * h_back, rbt = rbk + up * h_back;
  Vec3 lft = lfr + up * h_front, rft = rfr + up * h_front;
  Vec3 top_n = cross(rft - lbt, lft - lbt);
  if (top_n.y < 0) top_n = -top_n;
  quad(lbt, rbt, rft, lft, top_n, color);
  quad(lbk, rbk, rfr, lfr, -up, shade(color, 0.7f));
  Color side = shade(color, 0.9f);
  if (h_back > 1e-4f) quad(lbk, rbk, rbt, lbt, {0, 0, -1}, side);
  if (h_front > 1e-4f) quad(lfr, rfr, rft, lft, {0, 0, 1}, side);
  quad(lbk, lfr, lft, lbt, {-1, 0, 0}, side);
  triangle(lbk, lft, lbt, {-1, 0, 0}, side);
  quad(rbk, rfr, rft, rbt, {1, 0, 0}, side);
  triangle(rbk, rft, rbt, {1, 0, 0}, side);
}

// The axis is local x before `rot`, and `hl` is half the length. Each segment adds a side quad and
// a slice of both caps, so 8 segments make 32 triangles.
void MeshData::cylinder(const Vec3& ctr, float r, float hl, int segs, const Color& color,
                        const Quat& rot) {
  segs = std::max(segs, 3);
  Vec3 ax = rot * Vec3{1, 0, 0};
  auto ring = [&](int i, float x) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segs);
    return ctr + rot * Vec3{x, std::cos(a) * r, std::sin(a) * r};
  };
  Color cap = shade(color, 1.15f);
  for (int i = 0; i < segs; ++i) {
    Vec3 a0 = ring(i, -hl), a1 = ring(i + 1, -hl), b0 = ring(i, hl), b1 = ring(i + 1, hl);
    Vec3 mid = (a0 + a1 + b0 + b1) * 0.25f;
    // Taking away the part along the axis leaves the direction straight out from it, whatever the
    // rotation.
    Vec3 out = mid - (ctr + ax * dot(mid - ctr, ax));
    quad(a0, a1, b1, b0, out, color);
    triangle(ctr + ax * hl, b0, b1, ax, cap);
    triangle(ctr - ax * hl, a0, a1, -ax, cap);
  }
}

// Stands on `base` and rises along +y from radius r0 to r1; an r1 of 0 makes a cone, whose side
// quads lose one triangle at the tip.
void MeshData::frustum(const Vec3& base, float r0, float r1, float h, int segs,
                       const Color& color) {
  segs = std::max(segs, 3);
  auto at = [&](int i, float r, float y) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segs);
    return base + Vec3{std::cos(a) * r, y, std::sin(a) * r};
  };
  for (int i = 0; i < segs; ++i) {
    Vec3 a0 = at(i, r0, 0), a1 = at(i + 1, r0, 0), b0 = at(i, r1, h), b1 = at(i + 1, r1, h);
    Vec3 mid = (a0 + a1 + b0 + b1) * 0.25f;
    // Only the side it points to matters. The y part tilts it up when the shape narrows and down
    // when it widens, and the lower limit on h avoids dividing by zero.
    Vec3 out = Vec3{mid.x - base.x, (r0 - r1) / std::max(h, 1e-4f) * r0, mid.z - base.z};
    if (r1 > 1e-4f || r0 > 1e-4f) quad(a0, a1, b1, b0, out, color);
    if (r1 > 1e-4f) triangle(base + Vec3{0, h, 0}, b0, b1, {0, 1, 0}, color);
    if (r0 > 1e-4f) triangle(base, a0, a1, {0, -1, 0}, shade(color, 0.7f));
  }
}

void MeshData::sphere(const Vec3& c, float r, int rings, int segs, const Color& color) {
  rings = std::max(rings, 2);
  segs = std::max(segs, 3);
  auto at = [&](int ring, int seg) {
    float th = kPi * static_cast<float>(ring) / static_cast<float>(rings);
    float ph = 2 * kPi * static_cast<float>(seg) / static_cast<float>(segs);
    return c + Vec3{std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)} * r;
  };
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < segs; ++j) {
      // On the first ring a and b are both the top pole, so triangle() drops that half of the
      // patch.
      Vec3 a = at(i, j), b = at(i, j + 1), d = at(i + 1, j), e = at(i + 1, j + 1);
      Vec3 out = (a + b + d + e) * 0.25f - c;
      triangle(a, b, e, out, color);
      triangle(a, e, d, out, color);
    }
}

// `o` must be another mesh: vector::insert doesn't allow a range taken from the vector itself.
void MeshData::append(const MeshData& o) {
  vertices.insert(vertices.end(), o.vertices.begin(), o.vertices.end());
}

void MeshData::bounds(Vec3& lo, Vec3& hi) const {
  // An empty mesh reports a single point at the origin.
  if (vertices.empty()) {
    lo = hi = {};
    return;
  }
  lo = hi = {vertices[0].px, vertices[0].py, vertices[0].pz};
  for (const Vertex& v : vertices) {
    lo = {std::min(lo.x, v.px), std::min(lo.y, v.py), std::min(lo.z, v.pz)};
    hi = {std::max(hi.x, v.px), std::max(hi.y, v.py), std::max(hi.z, v.pz)};
  }
}

}  // namespace rr::app

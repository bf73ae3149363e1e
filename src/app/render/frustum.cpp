/*
 * Derives the six clip planes of a matrix and tests spheres and triangles against them one plane
 * at a time, so a shape near a corner may pass though it is outside.
 */
#include "app/render/frustum.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace rr::app {

namespace {
float side(const std::array<float, 4>& p, const Vec3& v) {
  return p[0] * v.x + p[1] * v.y + p[2] * v.z + p[3];
}
}  // namespace

Frustum frustum_planes(const Mat4& m) {
  Frustum p{};
  for (int i = 0; i < 3; ++i)
    for (int sign : {-1, 1}) {
      auto& plane = p[static_cast<size_t>(i * 2 + (sign > 0 ? 1 : 0))];
      // Inside means -w <= x, y, z <= w, hence row 3 plus or minus row i.
      for (int c = 0; c < 4; ++c) plane[static_cast<size_t>(c)] = m.at(3, c) + sign * m.at(i, c);
      float len = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
      // The offset is divided too, so side gives true distances to compare with a radius.
      for (float& v : plane) v /= std::max(len, 1e-9f);
    }
  return p;
}

bool sphere_visible(const Frustum& planes, const Vec3& c, float r) {
  for (const auto& p : planes)
    if (side(p, c) < -r) return false;
  return true;
}

bool triangle_outside(const Frustum& planes, const Vec3& a, const Vec3& b, const Vec3& c) {
  for (const auto& p : planes)
    if (side(p, a) < 0 && side(p, b) < 0 && side(p, c) < 0) return true;
  return false;
}

}  // namespace rr::app

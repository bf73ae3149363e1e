// Column-major 4x4 matrices for the renderer. World space is the engine's (y up, +z forward, a
// left-handed frame); the view matrix mirrors z so that OpenGL's eye space looks down -z.
#pragma once

#include <array>

#include "platform/engine/math.hpp"

namespace rr::app {

struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  const float* data() const { return m.data(); }

  static Mat4 identity() { return {}; }
  static Mat4 translation(const Vec3& t);
  static Mat4 rotation(const Quat& q);
  // Translation * rotation * scale.
  static Mat4 trs(const Vec3& t, const Quat& q, const Vec3& s);
  static Mat4 perspective(float fov_y_deg, float aspect, float near_z, float far_z);
  static Mat4 ortho(float l, float r, float b, float t, float n, float f);
  // From world to OpenGL eye space for a camera at `eye` looking along its rotation's +z.
  static Mat4 view(const Vec3& eye, const Quat& rotation);
  static Mat4 look_at(const Vec3& eye, const Vec3& target, const Vec3& up);

  Mat4 operator*(const Mat4& o) const;
  Vec3 transform_point(const Vec3& p) const;
  Vec3 transform_dir(const Vec3& d) const;
  // x, y, z after the perspective divide, and w before it.
  std::array<float, 4> project(const Vec3& p) const;
};

}  // namespace rr::app

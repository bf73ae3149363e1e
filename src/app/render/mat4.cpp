/*
 * Builds and applies matrices for column vectors: in a * b, b acts first, so a view-projection is
 * projection * view. Points pass through the view into eye space, then through a projection whose
 * w drives the divide in project.
 */
#include "app/render/mat4.hpp"

#include <cmath>

namespace rr::app {

Mat4 Mat4::translation(const Vec3& t) {
  Mat4 r;
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Mat4 Mat4::rotation(const Quat& q) {
  // The columns of a rotation are the images of the three axes.
  Vec3 x = q * Vec3{1, 0, 0}, y = q * Vec3{0, 1, 0}, z = q * Vec3{0, 0, 1};
  Mat4 r;
  r.at(0, 0) = x.x, r.at(1, 0) = x.y, r.at(2, 0) = x.z;
  r.at(0, 1) = y.x, r.at(1, 1) = y.y, r.at(2, 1) = y.z;
  r.at(0, 2) = z.x, r.at(1, 2) = z.y, r.at(2, 2) = z.z;
  return r;
}

Mat4 Mat4::trs(const Vec3& t, const Quat& q, const Vec3& s) {
  Mat4 r = rotation(q);
  for (int row = 0; row < 3; ++row) {
    // Scaling columns rather than rows applies the scale before the rotation, along the object's
    // own axes.
    r.at(row, 0) *= s.x;
    r.at(row, 1) *= s.y;
    r.at(row, 2) *= s.z;
  }
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Mat4 Mat4::perspective(float fov_y_deg, float aspect, float n, float f) {
  float t = 1.0f / std::tan(fov_y_deg * kDegToRad * 0.5f);
  Mat4 r;
  // A fresh Mat4 is the identity, and its bottom-right 1 would spoil w here.
  r.m.fill(0);
  r.at(0, 0) = t / aspect;
  r.at(1, 1) = t;
  // Depth runs from -1 at the near plane to 1 at the far: with n 1 and f 3, eye z -3 gives 6 - 3 =
  // 3, over w 3.
  r.at(2, 2) = (f + n) / (n - f);
  r.at(2, 3) = 2 * f * n / (n - f);
  r.at(3, 2) = -1;
  return r;
}

Mat4 Mat4::ortho(float l, float r, float b, float t, float n, float f) {
  Mat4 o;
  o.at(0, 0) = 2 / (r - l);
  o.at(1, 1) = 2 / (t - b);
  o.at(2, 2) = -2 / (f - n);
  o.at(0, 3) = -(r + l) / (r - l);
  o.at(1, 3) = -(t + b) / (t - b);
  o.at(2, 3) = -(f + n) / (f - n);
  return o;
}

Mat4 Mat4::view(const Vec3& eye, const Quat& rotation) {
  // Rows are the camera's axes; z is negated so the camera's forward becomes eye-space -z.
  Quat q = rotation.normalized();
  Vec3 x = q * Vec3{1, 0, 0}, y = q * Vec3{0, 1, 0}, z = q * Vec3{0, 0, 1};
  Mat4 r;
  // The last column brings the eye itself to the origin.
  r.at(0, 0) = x.x, r.at(0, 1) = x.y, r.at(0, 2) = x.z, r.at(0, 3) = -dot(x, eye);
  r.at(1, 0) = y.x, r.at(1, 1) = y.y, r.at(1, 2) = y.z, r.at(1, 3) = -dot(y, eye);
  r.at(2, 0) = -z.x, r.at(2, 1) = -z.y, r.at(2, 2) = -z.z, r.at(2, 3) = dot(z, eye);
  return r;
}

Mat4 Mat4::look_at(const Vec3& eye, const Vec3& target, const Vec3& up) {
  return view(eye, Quat::look_rotation((target - eye).normalized(), up));
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, col);
      r.at(row, col) = s;
    }
  return r;
}

Vec3 Mat4::transform_point(const Vec3& p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

Vec3 Mat4::transform_dir(const Vec3& d) const {
  return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z,
          at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
          at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

std::array<float, 4> Mat4::project(const Vec3& p) const {
  float v[4];
  for (int row = 0; row < 4; ++row)
    v[row] = at(row, 0) * p.x + at(row, 1) * p.y + at(row, 2) * p.z + at(row, 3);
  // The guard avoids dividing by zero, while the raw w is returned so callers can tell points
  // behind the camera, where it is negative.
  float w = std::fabs(v[3]) > 1e-9f ? v[3] : 1e-9f;
  return {v[0] / w, v[1] / w, v[2] / w, v[3]};
}

}  // namespace rr::app

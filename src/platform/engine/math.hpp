// Small vector and quaternion math for scene transforms. Y is up, +Z is forward, angles in degrees
// at the API and radians inside.
#pragma once

#include <cmath>

namespace rr {

// Value types and inline operations for composing and applying rotations, with degrees converted
// to radians through these constants. Vectors are plain triples; quaternions hold the vector part
// in x, y, z and the scalar in w, and products read right to left. Rotating a vector assumes a
// unit quaternion, which normalized() provides.
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;

  Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
  Vec3& operator-=(const Vec3& o) { return *this = *this - o; }
  Vec3& operator*=(float s) { return *this = *this * s; }
  // Exact comparison per component, with no tolerance for rounding.
  friend bool operator==(const Vec3&, const Vec3&) = default;

  float length() const { return std::sqrt(x * x + y * y + z * z); }
  // Saves the square root when only a comparison is needed.
  float length_squared() const { return x * x + y * y + z * z; }
  Vec3 normalized() const {
    float l = length();
    // A vector too short to have a reliable direction becomes zero instead of being divided by
    // almost nothing; look_rotation() tests for that result.
    return l > 1e-9f ? *this / l : Vec3{};
  }
  static Vec3 zero() { return {}; }
  static Vec3 one() { return {1, 1, 1}; }
  static Vec3 up() { return {0, 1, 0}; }
  static Vec3 forward() { return {0, 0, 1}; }
  static Vec3 right() { return {1, 0, 0}; }
};

inline Vec3 operator*(float s, const Vec3& v) {
  return v * s;
}
inline float dot(const Vec3& a, const Vec3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Order matters: cross(up, forward) is +X, and swapping the arguments gives -X.
inline Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float distance(const Vec3& a, const Vec3& b) {
  return (a - b).length();
}
// `t` is not clamped: 0 gives a, 1 gives b, and 1.5 goes past b by half the distance.
inline Vec3 lerp(const Vec3& a, const Vec3& b, float t) {
  return a + (b - a) * t;
}
// Per-axis product, used to apply and combine scales.
inline Vec3 scale(const Vec3& a, const Vec3& b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}

struct Quat {
  // The defaults are the identity rotation, so a new Quat can be used at once.
  float x = 0, y = 0, z = 0, w = 1;

  static Quat identity() { return {}; }
  static Quat axis_angle(const Vec3& axis, float degrees) {
    Vec3 n = axis.normalized();
    // A quaternion stores half the angle: 90 degrees about +Y gives h = 45 degrees and about (0,
    // 0.707, 0, 0.707).
    float h = degrees * kDegToRad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
  }
  // Euler angles in degrees, applied roll (z), then pitch (x), then yaw (y).
  static Quat euler(const Vec3& deg) {
    // The rightmost factor acts first, which gives the order roll, pitch, yaw; euler_angles()
    // depends on this same order.
    return axis_angle(Vec3::up(), deg.y) * axis_angle(Vec3::right(), deg.x) *
           axis_angle(Vec3::forward(), deg.z);
  }
  static Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }
  // The rotation that turns +Z toward `forward` keeping +Y as close to `up` as possible.
  static Quat look_rotation(const Vec3& forward, const Vec3& up = Vec3::up());

  // a * b applies b first and then a, so a parent's rotation goes on the left.
  Quat operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vec3 operator*(const Vec3& v) const {
    // Rotates without building a matrix. For 90 degrees about +Y and v = +Z, t is (1.414, 0, 0), t
    // * w adds (1, 0, 0) and the last term cancels v, leaving +X.
    Vec3 u{x, y, z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
  }
  Quat conjugate() const { return {-x, -y, -z, w}; }
  // The conjugate equals the inverse only at unit length, so it normalizes first.
  Quat inverse() const { return normalized().conjugate(); }
  Quat normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    // A quaternion of almost zero length falls back to the identity.
    return l > 1e-9f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
  }
  // Euler angles in degrees in [0, 360), the inverse of euler().
  Vec3 euler_angles() const;
  // Compares components, so q and -q differ here although they turn alike; angle_between() treats
  // them as equal.
  friend bool operator==(const Quat&, const Quat&) = default;
};

// For unit quaternions this is the cosine of half the angle between them, up to sign.
inline float quat_dot(const Quat& a, const Quat& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
// Angle in degrees between two rotations.
float angle_between(const Quat& a, const Quat& b);
// Expects unit quaternions, since the inputs are not normalized, and does not clamp `t`.
Quat slerp(const Quat& a, const Quat& b, float t);

}  // namespace rr

#include "app/render/sky_dome.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace rr::app {

namespace {

float smoothstep(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

Vec3 direction(float elevation_deg, float azimuth_deg) {
  float e = elevation_deg * kDegToRad, a = azimuth_deg * kDegToRad;
  return {std::cos(e) * std::cos(a), std::sin(e), std::cos(e) * std::sin(a)};
}

// Rings close together near the horizon, where the colour changes fastest.
constexpr std::array<float, 17> kRings = {-90, -30, -14, -6, -2, 0,  2,  5, 9,
                                          14,  20,  28,  38, 50, 63, 76, 90};
constexpr int kSegments = 48;
// The sun's disc: full brightness inside the first angle, the glow beyond the second.
constexpr float kDiscInner = 1.8f, kDiscOuter = 3.1f;

}  // namespace

Color sky_colour(const Vec3& dir, const Vec3& sun_dir, const SkyColours& colours) {
  const Color &horizon = colours.horizon, &zenith = colours.zenith, &ground = colours.below;
  float h = dir.y;
  Color c = h > 0 ? mix(horizon, zenith, std::sqrt(std::clamp(h, 0.0f, 1.0f)))
                  : mix(horizon, ground, std::clamp(-h * 4, 0.0f, 1.0f));
  float sun = std::max(dot(dir, sun_dir * -1.0f), 0.0f);
  float glow = smoothstep(0.9985f, 0.9995f, sun) * 3 + smoothstep(0.8f, 1.0f, sun) * 0.25f;
  return {std::min(1.0f, c.r + glow), std::min(1.0f, c.g + 0.85f * glow),
          std::min(1.0f, c.b + 0.6f * glow), 1};
}

MeshData build_sky_dome(const Vec3& sun_dir, const SkyColours& colours) {
  MeshData m;
  auto add = [&](const Vec3& d) {
    Color c = sky_colour(d, sun_dir, colours);
    auto byte = [](float v) {
      return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    m.vertices.push_back({d.x, d.y, d.z, 0, 0, 0, byte(c.r), byte(c.g), byte(c.b), 255});
  };
  const float step = 360.0f / kSegments;
  for (size_t r = 0; r + 1 < kRings.size(); ++r)
    for (int s = 0; s < kSegments; ++s) {
      float a0 = step * static_cast<float>(s), a1 = a0 + step;
      Vec3 p00 = direction(kRings[r], a0), p01 = direction(kRings[r], a1),
           p10 = direction(kRings[r + 1], a0), p11 = direction(kRings[r + 1], a1);
      for (const Vec3& d : {p00, p10, p11, p00, p11, p01}) add(d);
    }
  // The disc, over the dome: a fan of two rings around the sun.
  Vec3 to_sun = (sun_dir * -1.0f).normalized();
  Vec3 side =
      cross(to_sun, std::fabs(to_sun.y) < 0.99f ? Vec3{0, 1, 0} : Vec3{1, 0, 0}).normalized();
  Vec3 up = cross(side, to_sun);
  auto around = [&](float angle_deg, float turn_deg) {
    float a = angle_deg * kDegToRad, t = turn_deg * kDegToRad;
    return (to_sun * std::cos(a) + (side * std::cos(t) + up * std::sin(t)) * std::sin(a))
        .normalized();
  };
  constexpr int kFan = 24;
  for (int s = 0; s < kFan; ++s) {
    float t0 = 360.0f * static_cast<float>(s) / kFan,
          t1 = 360.0f * static_cast<float>(s + 1) / kFan;
    Vec3 i0 = around(kDiscInner, t0), i1 = around(kDiscInner, t1), o0 = around(kDiscOuter, t0),
         o1 = around(kDiscOuter, t1);
    for (const Vec3& d : {to_sun, i0, i1, i0, o0, o1, i0, o1, i1}) add(d);
  }
  return m;
}

namespace {

// Whether the ray from `eye` along `dir` meets the face (from its upper side).
bool meets(const FloorFace& f, const Vec3& eye, const Vec3& dir) {
  float toward = dot(dir, f.up);
  if (toward >= 0) return false;
  float t = dot(f.corner - eye, f.up) / toward;
  if (t <= 0) return false;
  Vec3 p = eye + dir * t - f.corner;
  float a = dot(p, f.u) / dot(f.u, f.u), b = dot(p, f.v) / dot(f.v, f.v);
  return a >= 0 && a <= 1 && b >= 0 && b <= 1;
}

}  // namespace

void visible_sky(const MeshData& dome, const Vec3& eye, const Frustum& view,
                 const std::vector<FloorFace>& floors, std::vector<Vertex>& out) {
  // Floors seen from below hide nothing of the sky.
  std::vector<const FloorFace*> above;
  for (const FloorFace& f : floors)
    if (dot(eye - f.corner, f.up) > 0 && f.up.length_squared() > 0) above.push_back(&f);
  for (size_t i = 0; i + 2 < dome.vertices.size(); i += 3) {
    const Vertex* t = &dome.vertices[i];
    Vec3 d[3] = {
        {t[0].px, t[0].py, t[0].pz}, {t[1].px, t[1].py, t[1].pz}, {t[2].px, t[2].py, t[2].pz}};
    if (triangle_outside(view, eye + d[0] * kSkyRadius, eye + d[1] * kSkyRadius,
                         eye + d[2] * kSkyRadius))
      continue;
    // A floor face and the triangle's corners seen on it are both convex: if the floor takes
    // every corner, it takes all of the triangle.
    bool hidden = false;
    for (const FloorFace* f : above)
      if (meets(*f, eye, d[0]) && meets(*f, eye, d[1]) && meets(*f, eye, d[2])) {
        hidden = true;
        break;
      }
    if (!hidden) out.insert(out.end(), t, t + 3);
  }
}

}  // namespace rr::app

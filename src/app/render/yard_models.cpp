/*
 * Builds each prop as a fresh mesh returned by value, with no state kept between calls. The ground
 * shapes are rings of points whose radius wobbles with the angle, while the gantry and shed are
 * fixed lists of parts, y up, each box given by its centre and half size. Far detail swaps or
 * drops fine parts but keeps the outer dimensions, so the outline holds when the detail changes.
 */
#include "app/render/yard_models.hpp"

#include <cmath>

namespace rr::app {

namespace {

const Color kSteel{0.5f, 0.52f, 0.55f, 1};
const Color kDark{0.1f, 0.1f, 0.11f, 1};
const Color kLampRed{1.0f, 0.15f, 0.1f, 1};
const Color kLampGreen{0.2f, 1.0f, 0.35f, 1};
const Color kRoof{0.32f, 0.33f, 0.35f, 1};

// A wobble that repeats around the circle, so the outline closes.
float wobble(float angle, float seed) {
  // The sines run exactly 3 and 5 times per circle; a fractional count would leave a step at angle
  // 0. The result stays within 0.82 ± 0.18, so between 0.64 and 1.
  return 0.82f + 0.1f * std::sin(angle * 3 + seed) + 0.08f * std::sin(angle * 5 + seed * 2.3f);
}

// Radius 1 lands 0.5 from the centre, the edge of a unit square, so radii here are shares of the
// half width.
Vec3 around(float angle, float radius, float y) {
  return {std::cos(angle) * radius * 0.5f, y, std::sin(angle) * radius * 0.5f};
}

}  // namespace

MeshData build_patch(PatchKind kind) {
  MeshData m;
  constexpr int kSides = 14;
  const Vec3 up{0, 1, 0};
  Color inner = kPaint;
  if (kind == PatchKind::Ice) inner = {0.62f, 0.77f, 0.9f, 1};
  if (kind == PatchKind::Puddle) inner = {0.27f, 0.29f, 0.31f, 1};
  for (int i = 0; i < kSides; ++i) {
    float a0 = 2 * kPi * static_cast<float>(i) / kSides,
          a1 = 2 * kPi * static_cast<float>(i + 1) / kSides;
    float r0 = wobble(a0, 1.7f), r1 = wobble(a1, 1.7f);
    Vec3 o0 = around(a0, r0 / 0.92f, 0.5f), o1 = around(a1, r1 / 0.92f, 0.5f);
    Vec3 i0 = around(a0, r0 * 0.72f, 0.5f), i1 = around(a1, r1 * 0.72f, 0.5f);
    m.triangle({0, 0.5f, 0}, i0, i1, up, inner);
    m.quad(i0, o0, o1, i1, up, kPaint);  // the rim takes the ground's own colour
    Vec3 side = around((a0 + a1) * 0.5f, 1, 0);
    m.quad(o0, o1, {o1.x, -0.5f, o1.z}, {o0.x, -0.5f, o0.z}, side, shade(kPaint, 0.8f));
  }
  if (kind == PatchKind::Ice) {
    // A few long cracks across the glaze, a hair above it.
    for (float a : {0.4f, 1.9f, 3.3f, 5.0f}) {
      // s is d turned a quarter circle, which makes each crack 0.012 wide, running from 0.05 to
      // 0.38 out from the centre.
      Vec3 d{std::cos(a), 0, std::sin(a)}, s{-d.z, 0, d.x};
      Vec3 p0 = d * 0.05f + Vec3{0, 0.5f, 0}, p1 = d * 0.38f + Vec3{0, 0.5f, 0};
      m.quad(p0 - s * 0.006f, p1 - s * 0.006f, p1 + s * 0.006f, p0 + s * 0.006f, up,
             Color{0.58f, 0.7f, 0.8f, 1});
    }
  }
  return m;
}

MeshData build_mound() {
  MeshData m;
  constexpr int kSides = 12;
  // Rings from the foot to the top: radius share and height share.
  constexpr float kProfile[][2] = {{1.0f, 0.0f}, {0.78f, 0.45f}, {0.5f, 0.82f}, {0.2f, 1.0f}};
  constexpr int kRings = 4;
  auto at = [&](int ring, int side) {
    // The modulo brings side 12 back to angle 0, so the last face ends on exactly the points the
    // first began with.
    float a = 2 * kPi * static_cast<float>(side % kSides) / kSides;
    float r = kProfile[ring][0] * wobble(a, static_cast<float>(ring) * 0.9f + 0.3f);
    return around(a, r, kProfile[ring][1]);
  };
  for (int ring = 0; ring + 1 < kRings; ++ring)
    for (int s = 0; s < kSides; ++s) {
      Vec3 a = at(ring, s), b = at(ring, s + 1), c = at(ring + 1, s + 1), d = at(ring + 1, s);
      // The middle of the lower edge gives the outward direction. Its own height is overwritten,
      // or the upper rings, at 0.45 and 0.82, would count as facing mostly up.
      Vec3 out = (a + b) * 0.5f;
      out.y = 0.3f;
      m.quad(a, b, c, d, out, kPaint);
    }
  for (int s = 0; s < kSides; ++s)
    m.triangle(at(kRings - 1, s), at(kRings - 1, s + 1), {0, 1.02f, 0}, {0, 1, 0}, kPaint);
  return m;
}

MeshData build_gantry(Detail detail) {
  MeshData m;
  for (float x : {-6.0f, 6.0f}) {
    m.box({x, 0.15f, 0}, {0.5f, 0.15f, 0.5f}, Color{0.45f, 0.44f, 0.42f, 1});  // footing
    if (detail == Detail::Far) {
      // Half width 0.26 matches the lattice it replaces: angles centred 0.22 out plus their own
      // 0.04.
      m.box({x, 3.4f, 0}, {0.26f, 3.3f, 0.26f}, kSteel);
      continue;
    }
    // A lattice post: four angles and braces between them.
    for (float dx : {-0.22f, 0.22f})
      for (float dz : {-0.22f, 0.22f}) m.box({x + dx, 3.4f, dz}, {0.04f, 3.3f, 0.04f}, kSteel);
    // Braces sit at six heights, 0.8 to 6.3, and lean opposite ways on the two z faces, so they
    // cross when seen along z.
    for (float y = 0.8f; y < 6.5f; y += 1.1f)
      for (float dz : {-0.22f, 0.22f})
        m.box({x, y, dz}, {0.26f, 0.03f, 0.03f}, kSteel,
              Quat::axis_angle({0, 0, 1}, dz > 0 ? 35.0f : -35.0f));
  }
  // The beam and its walkway.
  m.box({0, 6.7f, 0}, {6.3f, 0.3f, 0.25f}, kSteel);
  m.box({0, 7.05f, 0.1f}, {6.3f, 0.04f, 0.45f}, Color{0.3f, 0.3f, 0.32f, 1});
  m.box({0, 7.45f, 0.52f}, {6.3f, 0.03f, 0.03f}, Color{0.85f, 0.7f, 0.1f, 1});  // hand rail
  // Signal heads over the track, lit red to one side and green to the other.
  for (float x : {-2.0f, 2.0f}) {
    m.box({x, 5.6f, 0.3f}, {0.3f, 0.75f, 0.2f}, kDark);
    // The head's front is at z = 0.5 (0.3 + 0.2); the lamps span 0.5 to 0.52 and so stand out of
    // it.
    m.box({x, 6.0f, 0.51f}, {0.14f, 0.14f, 0.01f}, x < 0 ? kLampRed : shade(kLampRed, 0.25f));
    m.box({x, 5.4f, 0.51f}, {0.14f, 0.14f, 0.01f}, x < 0 ? shade(kLampGreen, 0.25f) : kLampGreen);
    m.box({x, 6.3f, 0.55f}, {0.32f, 0.03f, 0.06f}, kDark);  // hood
  }
  return m;
}

MeshData build_shed(Detail detail) {
  MeshData m;
  const float hx = 6.0f, hz = 4.0f, wall = 4.6f, ridge = 6.0f;
  m.box({0, wall * 0.5f, 0}, {hx, wall * 0.5f, hz}, kPaint);
  // Corrugation: darker ribs down every wall, each one face standing off it.
  const Color rib = shade(kPaint, 0.78f);
  const float rib_top = wall - 0.05f, rib_bottom = 0.05f, half = 0.07f;
  // The detail test sits in the loop condition, so a far shed runs neither rib loop. Ribs stand
  // 0.02 off the wall, since faces in one plane would flicker.
  for (float x = -hx + 0.4f; detail == Detail::Near && x < hx; x += 0.8f)
    for (float z : {-hz - 0.02f, hz + 0.02f})
      m.quad({x - half, rib_bottom, z}, {x + half, rib_bottom, z}, {x + half, rib_top, z},
             {x - half, rib_top, z}, {0, 0, z}, rib);
  for (float z = -hz + 0.4f; detail == Detail::Near && z < hz; z += 0.8f)
    for (float x : {-hx - 0.02f, hx + 0.02f})
      m.quad({x, rib_bottom, z - half}, {x, rib_bottom, z + half}, {x, rib_top, z + half},
             {x, rib_top, z - half}, {x, 0, 0}, rib);
  // The pitched roof over the long sides, with its gables.
  Vec3 a{-hx - 0.3f, wall, -hz - 0.3f}, b{hx + 0.3f, wall, -hz - 0.3f}, c{hx + 0.3f, ridge, 0},
      d{-hx - 0.3f, ridge, 0};
  m.quad(a, b, c, d, {0, 1, -1}, kRoof);
  // The same corners with the opposite facing: the roof is a sheet without thickness, and its
  // underside shows beneath the 0.3 overhang.
  m.quad(a, b, c, d, {0, -1, 1}, shade(kRoof, 0.6f));
  Vec3 e{-hx - 0.3f, wall, hz + 0.3f}, f{hx + 0.3f, wall, hz + 0.3f};
  m.quad(e, f, c, d, {0, 1, 1}, kRoof);
  m.quad(e, f, c, d, {0, -1, -1}, shade(kRoof, 0.6f));
  for (float x : {-hx, hx})
    m.triangle({x, wall, -hz}, {x, wall, hz}, {x, ridge, 0}, {x, 0, 0}, shade(kPaint, 0.9f));
  // The roller door and a strip of windows.
  m.box({0, 1.9f, hz + 0.05f}, {2.2f, 1.9f, 0.04f}, Color{0.38f, 0.36f, 0.32f, 1});
  // Slats lie at z = 4.1, just in front of the door's face at 4.09, which itself covers the wall
  // ribs at 4.02.
  for (float y = 0.3f; detail == Detail::Near && y < 3.8f; y += 0.35f)
    m.quad({-2.2f, y - 0.03f, hz + 0.1f}, {2.2f, y - 0.03f, hz + 0.1f},
           {2.2f, y + 0.03f, hz + 0.1f}, {-2.2f, y + 0.03f, hz + 0.1f}, {0, 0, 1},
           Color{0.28f, 0.27f, 0.24f, 1});
  for (float x : {-4.5f, -3.3f, 3.3f, 4.5f})
    m.box({x, 3.4f, hz + 0.04f}, {0.45f, 0.35f, 0.03f}, Color{0.16f, 0.2f, 0.25f, 1});
  return m;
}

}  // namespace rr::app

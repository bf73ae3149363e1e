/*
 * Answers whether a point lies on the arena's floor and where the nearest allowed point is. `of`
 * builds the areas from the layout, and the queries then turn each point into an area's own axes,
 * where a rotated box becomes a plain range check.
 */
#include "match/arena_floor_plan.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rr {

namespace {

// `p` in the area's own axes, relative to its centre.
void local(const ArenaFloorPlan::Area& a, const Vec3& p, float& x, float& z) {
  float r = a.yaw * kDegToRad;
  float dx = p.x - a.cx, dz = p.z - a.cz;
  // The inverse of a turn by yaw about +y (which takes +z toward +x).
  x = dx * std::cos(r) - dz * std::sin(r);
  z = dx * std::sin(r) + dz * std::cos(r);
}

// Inverse of `local`: at yaw 90, local (0, 1) lands one metre toward +x from the centre.
Vec3 world(const ArenaFloorPlan::Area& a, float x, float z, float y) {
  float r = a.yaw * kDegToRad;
  return {a.cx + x * std::cos(r) + z * std::sin(r), y, a.cz - x * std::sin(r) + z * std::cos(r)};
}

}  // namespace

ArenaFloorPlan ArenaFloorPlan::of(const ArenaLayout& layout) {
  ArenaFloorPlan b;
  for (const ArenaBlock& area : layout.bounds)
    b.areas.push_back(
        {area.position.x, area.position.z, area.size.x * 0.5f, area.size.z * 0.5f, area.yaw});
  // Explicit bounds win over walls. With neither, no area exists and `contains` is false
  // everywhere.
  if (!b.areas.empty() || layout.walls.empty()) return b;
  float lo_x = std::numeric_limits<float>::max(), lo_z = lo_x, hi_x = -lo_x, hi_z = -lo_x;
  for (const ArenaBlock& w : layout.walls) {
    Area box{w.position.x, w.position.z, w.size.x * 0.5f, w.size.z * 0.5f, w.yaw};
    for (float sx : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f}) {
        // Corners are used so that a turned wall counts at its true reach: 20 by 2 at yaw 90 spans
        // 2 along x and 20 along z.
        Vec3 c = world(box, sx * box.half_x, sz * box.half_z, 0);
        lo_x = std::min(lo_x, c.x);
        hi_x = std::max(hi_x, c.x);
        lo_z = std::min(lo_z, c.z);
        hi_z = std::max(hi_z, c.z);
      }
  }
  b.areas.push_back(
      {(lo_x + hi_x) * 0.5f, (lo_z + hi_z) * 0.5f, (hi_x - lo_x) * 0.5f, (hi_z - lo_z) * 0.5f, 0});
  return b;
}

bool ArenaFloorPlan::contains(const Vec3& p, float margin) const {
  // The margin widens the height range too: with the defaults, a margin of 2 accepts -5 to 62.
  if (p.y < lowest - margin || p.y > highest + margin) return false;
  for (const Area& a : areas) {
    float x, z;
    local(a, p, x, z);
    if (std::abs(x) <= a.half_x + margin && std::abs(z) <= a.half_z + margin) return true;
  }
  return false;
}

Vec3 ArenaFloorPlan::centre() const {
  if (areas.empty()) return {};
  return {areas.front().cx, 0, areas.front().cz};
}

Vec3 ArenaFloorPlan::nearest_inside(const Vec3& p, float inset, bool first_only) const {
  Vec3 best = {p.x, 0, p.z};
  float best_d = std::numeric_limits<float>::max();
  for (const Area& a : areas) {
    float x, z;
    local(a, p, x, z);
    // An inset wider than the area shrinks the range to its centre line; clamp needs its low bound
    // no greater than its high one.
    float hx = std::max(0.0f, a.half_x - inset), hz = std::max(0.0f, a.half_z - inset);
    Vec3 q = world(a, std::clamp(x, -hx, hx), std::clamp(z, -hz, hz), 0);
    float d = (q.x - p.x) * (q.x - p.x) + (q.z - p.z) * (q.z - p.z);
    // On a tie the earlier area wins.
    if (d < best_d) {
      best_d = d;
      best = q;
    }
    if (first_only) break;
  }
  return best;
}

}  // namespace rr

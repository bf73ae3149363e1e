// Where a car may be: the arena's floor plan as a union of areas on the ground (the walled square,
// the train's corridor), each a box turned about the vertical axis. A car whose centre is in none
// of them, or that has fallen below the floor or been thrown far above it, has left the arena.
#pragma once

#include <vector>

#include "match/arena_layout.hpp"
#include "platform/engine/math.hpp"

namespace rr {

struct ArenaFloorPlan {
  struct Area {
    float cx = 0, cz = 0;          // centre on the ground
    float half_x = 0, half_z = 0;  // half extents along the area's own axes
    float yaw = 0;                 // degrees about the vertical axis
  };
  std::vector<Area> areas;
  float lowest = -3;   // below this the car has fallen through or off the floor
  float highest = 60;  // above this it has been thrown out

  // The areas of the layout's "bounds" blocks; without any, the box round its walls.
  static ArenaFloorPlan of(const ArenaLayout& layout);

  // Whether `p` is inside, with `margin` metres of slack beyond every area's edge.
  bool contains(const Vec3& p, float margin = 0) const;
  // The first area's centre: the middle of the arena, where a rescued car faces.
  Vec3 centre() const;
  // The nearest point on the ground at least `inset` metres inside an area (the point itself when
  // it already is); with `first_only`, inside the first area (the arena proper, not a passage).
  Vec3 nearest_inside(const Vec3& p, float inset, bool first_only = false) const;
};

}  // namespace rr

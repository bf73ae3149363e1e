// The arena's floor plan on the ground (x, z) as the match reads it from its scene: the walls'
// box, and every wall, ramp and obstacle as a turned rectangle. The match times the train's
// warning by it; the front end draws its radar from it.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/engine/math.hpp"

namespace rr {

struct ArenaBounds {
  float min_x = -100, max_x = 100, min_z = -100, max_z = 100;
  float cx() const { return (min_x + max_x) * 0.5f; }
  float cz() const { return (min_z + max_z) * 0.5f; }
  float half_extent() const { return std::max(max_x - min_x, max_z - min_z) * 0.5f; }
};

struct ArenaBlockPlan {  // a wall, ramp or container on the floor plan
  Vec3 position;
  float half_x = 0, half_z = 0, yaw = 0;  // yaw in radians about the up axis
};

struct ArenaPlan {
  ArenaBounds bounds;
  std::vector<ArenaBlockPlan> blocks;
};

}  // namespace rr

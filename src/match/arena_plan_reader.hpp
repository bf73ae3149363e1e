// Reads the arena's floor plan (events/arena_plan.hpp) from the gameplay scene's "Arena" object:
// its walls, ramps and obstacles. Walls far from the middle belong to the train's approach and
// stay out of the bounds. Without an arena the bounds are a default box round the origin.
#pragma once

#include "events/arena_plan.hpp"

namespace rr {

class Engine;

ArenaPlan read_arena_plan(Engine& engine);

}  // namespace rr

// A flat walled arena for trying cars: tests, benchmarks and demos. Ground tagged "Ground",
// walls tagged "Wall", all static box colliders.
#pragma once

#include "platform/engine/engine.hpp"

namespace rr {

struct PracticeArena {
  float half_size = 60;  // the walls stand this far from the centre
  float wall_height = 3;
};

ObjectRef build_practice_arena(Engine& engine, const PracticeArena& arena = {});

}  // namespace rr

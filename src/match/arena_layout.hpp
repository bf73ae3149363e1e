// The arena of the gameplay scene, read from data/match/arena.json: the ground, walls, ramps and
// obstacles, the floor plan cars stay on, the AI spawn points, the player's start point, the
// checkpoint's places, the train's spawn points along its track and the pickup places. Points are
// {"position": [x, y, z], "yaw": degrees}; blocks are {"position", "size", "yaw", "kind", "color"};
// a ramp rises toward its +z end, to its full height over its length.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/engine/ui.hpp"

namespace rr {

struct ScenePose {
  Vec3 position;
  float yaw = 0;  // degrees about the vertical axis; 0 faces +z
  Quat rotation() const { return Quat::euler(0, yaw, 0); }
};

struct ArenaBlock {
  std::string kind = "box";  // the look: "wall", "ramp", "container", "crate", "barrel", "box"
  Vec3 position;
  Vec3 size{1, 1, 1};
  float yaw = 0;
  Color color{0.6f, 0.6f, 0.6f, 1};
};

struct ArenaLayout {
  Vec3 ground_size{300, 1, 300};
  Color ground_color{0.35f, 0.33f, 0.3f, 1};
  std::vector<ArenaBlock> walls;
  // Every wall stops cars up to this height, seen or not: nothing a car drives over or is thrown
  // by carries it over a wall.
  float barrier_height = 25;
  // The floor plan a car must stay on (ArenaFloorPlan); only position, size and yaw count.
  std::vector<ArenaBlock> bounds;
  std::vector<ArenaBlock> ramps;
  std::vector<ArenaBlock> obstacles;
  std::vector<ScenePose> ai_spawn_points;
  ScenePose player_start;
  std::vector<ScenePose> checkpoint_places;
  Vec3 checkpoint_size{8, 4, 2};
  std::vector<ArenaBlock> tracks;
  std::vector<ScenePose> train_spawn_points;
  std::vector<ScenePose> pickup_places;
  std::vector<ScenePose> weapon_pickup_places;
};

// A file with a fault is refused: DataError names the file and every field at fault.
// The player's start point, at least one checkpoint place and at least one train spawn point are
// required.
ArenaLayout load_arena_layout(const std::string& file);

}  // namespace rr

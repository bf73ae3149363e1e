/*
 * Turns the arena's data file into an ArenaLayout, checking ranges as it reads. read_arena walks
 * the root object and hands each list to read_blocks or read_poses; fields left out keep the
 * defaults set in the layout's structs.
 */
#include "match/arena_layout.hpp"

#include "platform/data/data_file.hpp"

namespace rr {

namespace {

// Every place in the arena lies within this of its middle: far beyond any wall, and still a
// number the physics can work with.
constexpr float kFar = 10000;

// Both ends are exclusive, and a NaN fails too because every comparison with it is false.
bool sizes_within(Vec3 v, float limit) {
  return v.x > 0 && v.y > 0 && v.z > 0 && v.x < limit && v.y < limit && v.z < limit;
}

// The position must be given, while a missing yaw stays 0 and so faces +z.
ScenePose read_pose(const DataNode& n) {
  ScenePose p;
  n.require("position", "[x, y, z]");
  p.position = n.vec3("position", p.position, -kFar, kFar);
  p.yaw = n.number("yaw", p.yaw, -360, 360);
  return p;
}

std::vector<ScenePose> read_poses(const DataNode& root, const std::string& key, bool required) {
  std::vector<ScenePose> out;
  DataNode list = root.at(key);
  for (const DataNode& n : root.objects(key, required)) out.push_back(read_pose(n));
  // A required list can be present and still hold nothing, which the presence check alone would
  // let through.
  if (required && list.json().is_array() && list.json().empty()) list.fail("at least one point");
  return out;
}

// `kind` is only the fallback look for blocks that name none, so a wall entry may still call
// itself a "container".
std::vector<ArenaBlock> read_blocks(const DataNode& root, const std::string& key,
                                    const std::string& kind) {
  std::vector<ArenaBlock> out;
  for (const DataNode& n : root.objects(key, false)) {
    ArenaBlock b;
    b.kind = n.text("kind", kind);
    n.require("position", "[x, y, z]");
    b.position = n.vec3("position", b.position, -kFar, kFar);
    b.size = n.vec3("size", b.size);
    // The size is read without a range, so this check is what keeps flat or negative boxes out. A
    // block with no size passes as 1 by 1 by 1.
    if (!sizes_within(b.size, kFar)) n.fail_at("size", "three sizes above 0");
    b.yaw = n.number("yaw", b.yaw, -360, 360);
    b.color = n.color("color", b.color);
    out.push_back(b);
  }
  return out;
}

ArenaLayout read_arena(const DataNode& root) {
  ArenaLayout a;
  DataNode g = root.object("ground", false);
  a.ground_size = g.vec3("size", a.ground_size);
  // The ground gets a far higher limit than kFar, so it may be larger than any block standing on
  // it.
  if (!sizes_within(a.ground_size, 1e30f)) g.fail_at("size", "three sizes above 0");
  a.ground_color = g.color("color", a.ground_color);
  a.walls = read_blocks(root, "walls", "wall");
  a.barrier_height = root.number("barrier_height", a.barrier_height, 0, 1000);
  a.bounds = read_blocks(root, "bounds", "area");
  a.ramps = read_blocks(root, "ramps", "ramp");
  a.obstacles = read_blocks(root, "obstacles", "box");
  a.ai_spawn_points = read_poses(root, "ai_spawn_points", false);
  a.player_start = read_pose(root.object("player_start"));
  // Checkpoint places and train spawn points pass true and need at least one entry; the AI spawn
  // and pickup lists may be empty.
  a.checkpoint_places = read_poses(root, "checkpoint_places", true);
  a.checkpoint_size = root.vec3("checkpoint_size", a.checkpoint_size);
  a.tracks = read_blocks(root, "tracks", "rails");
  a.train_spawn_points = read_poses(root, "train_spawn_points", true);
  a.pickup_places = read_poses(root, "pickup_places", false);
  a.weapon_pickup_places = read_poses(root, "weapon_pickup_places", false);
  return a;
}

}  // namespace

ArenaLayout load_arena_layout(const std::string& file) {
  return read_data_file(file, read_arena);
}

}  // namespace rr

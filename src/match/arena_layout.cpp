#include "match/arena_layout.hpp"

#include "platform/data/config_reader.hpp"

namespace rr {

namespace {

constexpr float kFar = 10000;

ScenePose read_pose(const ConfigNode& n) {
  ScenePose p;
  if (!n.has("position")) n.fail("position", "missing; expected [x, y, z]");
  p.position = n.vec3("position", p.position);
  p.yaw = n.number("yaw", p.yaw, -360, 360);
  return p;
}

std::vector<ScenePose> read_poses(const ConfigNode& root, const std::string& key, bool required) {
  std::vector<ScenePose> out;
  const auto& list = root.array(key, required);
  if (required && list.empty()) root.fail(key, "expected at least one point");
  for (size_t i = 0; i < list.size(); ++i) out.push_back(read_pose(root.element(key, i)));
  return out;
}

std::vector<ArenaBlock> read_blocks(const ConfigNode& root, const std::string& key,
                                    const std::string& kind) {
  std::vector<ArenaBlock> out;
  const auto& list = root.array(key, false);
  for (size_t i = 0; i < list.size(); ++i) {
    ConfigNode n = root.element(key, i);
    ArenaBlock b;
    b.kind = n.text("kind", kind);
    if (!n.has("position")) n.fail("position", "missing; expected [x, y, z]");
    b.position = n.vec3("position", b.position);
    b.size = n.vec3("size", b.size);
    if (!(b.size.x > 0 && b.size.y > 0 && b.size.z > 0 && b.size.x < kFar && b.size.y < kFar &&
          b.size.z < kFar))
      n.fail("size", "expected three sizes above 0");
    b.yaw = n.number("yaw", b.yaw, -360, 360);
    b.color = n.color("color", b.color);
    out.push_back(b);
  }
  return out;
}

}  // namespace

ArenaLayout load_arena_layout(const std::string& file) {
  nlohmann::json doc = ConfigNode::parse_file(file);
  ConfigNode root(file, "", doc);
  ArenaLayout a;
  if (root.has("ground")) {
    ConfigNode g = root.object("ground");
    a.ground_size = g.vec3("size", a.ground_size);
    if (!(a.ground_size.x > 0 && a.ground_size.y > 0 && a.ground_size.z > 0))
      g.fail("size", "expected three sizes above 0");
    a.ground_color = g.color("color", a.ground_color);
  }
  a.walls = read_blocks(root, "walls", "wall");
  a.ramps = read_blocks(root, "ramps", "ramp");
  a.obstacles = read_blocks(root, "obstacles", "box");
  a.ai_spawn_points = read_poses(root, "ai_spawn_points", false);
  a.player_start = read_pose(root.object("player_start"));
  a.checkpoint_places = read_poses(root, "checkpoint_places", true);
  a.checkpoint_size = root.vec3("checkpoint_size", a.checkpoint_size);
  a.tracks = read_blocks(root, "tracks", "rails");
  a.train_spawn_points = read_poses(root, "train_spawn_points", true);
  a.pickup_places = read_poses(root, "pickup_places", false);
  a.weapon_pickup_places = read_poses(root, "weapon_pickup_places", false);
  return a;
}

}  // namespace rr

/*
 * Builds the arena from an ArenaLayout: a root object that carries the ground, walls, ramps,
 * obstacles and tracks, and beside it groups of empty marker objects for the places where things
 * start or appear. build_arena returns the markers its caller needs at once; the train, pickup and
 * weapon groups are left in the scene, and scene_points finds them again by name. Code that asks
 * for points therefore has to run after build_arena.
 */
#include <cmath>
#include <string>

#include "platform/engine/ui.hpp"
#include "platform/physics/box_collider.hpp"
#include "scenes/gameplay_layout.hpp"
#include "scenes/gameplay_parts.hpp"

namespace rr::gameplay {

namespace {

constexpr const char* kGroundMesh = "ground";
constexpr float kRampDeckThickness = 0.3f;

void add_look(GameObject& o, const std::string& mesh, const Vec3& size, const Color& color) {
  auto& r = o.add_component<Renderable>();
  r.mesh = mesh;
  r.size = size;
  r.color = color;
}

// The block's position is its centre, so a block standing on the floor has y at half its height.
// The look and the collider take the same size, and the collider turns with the object's yaw.
ObjectRef solid_block(Engine& engine, const std::string& name, const ArenaBlock& b,
                      ObjectRef parent) {
  ObjectRef o = engine.create_object(name, parent);
  o->set_position_and_rotation(b.position, Quat::euler(0, b.yaw, 0));
  add_look(*o, b.kind, b.size, b.color);
  o->add_component<BoxCollider>().size = b.size;
  return o;
}

// The ramp's look is a wedge rising toward +z; its collider is a deck tilted along that slope.
ObjectRef ramp(Engine& engine, const std::string& name, const ArenaBlock& b, ObjectRef parent) {
  ObjectRef o = engine.create_object(name, parent);
  o->set_position_and_rotation(b.position, Quat::euler(0, b.yaw, 0));
  add_look(*o, b.kind, b.size, b.color);
  // The deck follows the wedge's diagonal. A ramp 3 high and 4 deep gives a slope of about 36.9
  // degrees and a deck of length 5; using the depth alone as the length would leave the deck short
  // of both ends.
  const float slope = std::atan2(b.size.y, b.size.z);
  const float length = std::sqrt(b.size.y * b.size.y + b.size.z * b.size.z);
  ObjectRef deck = engine.create_object(name + "Deck", o);
  // The deck is lowered by half its thickness so that its upper face, not its middle, lies near
  // the slope. With a rise of 3 its centre is at 1.5 - 0.15 = 1.35 above the ramp's position, so
  // here the position is the ramp's foot, unlike a solid block's.
  deck->set_local_position({0, b.size.y * 0.5f - kRampDeckThickness * 0.5f, 0});
  // atan2 gives radians while euler takes degrees. The minus sign lifts the +z end, and as a child
  // the deck also takes on the ramp's yaw.
  deck->set_local_rotation(Quat::euler(-slope * kRadToDeg, 0, 0));
  deck->add_component<BoxCollider>().size = {b.size.x, kRampDeckThickness, length};
  return o;
}

// Marker i is named after its index and keeps the order of the poses, both in the returned list
// and under the group. With no poses the group still exists and the list is empty.
std::vector<ObjectRef> marker_group(Engine& engine, const char* group, const char* point,
                                    const std::vector<ScenePose>& poses) {
  ObjectRef g = engine.create_object(group);
  std::vector<ObjectRef> out;
  for (size_t i = 0; i < poses.size(); ++i) {
    ObjectRef p = engine.create_object(point + std::to_string(i), g);
    p->set_position_and_rotation(poses[i].position, poses[i].rotation());
    out.push_back(p);
  }
  return out;
}

}  // namespace

// A missing group gives an empty list, the same answer as a group with no children, so callers
// need to cope with having no points. Points come in child order.
std::vector<ObjectRef> scene_points(Engine& engine, std::string_view group) {
  std::vector<ObjectRef> out;
  ObjectRef g = engine.find_by_name(group);
  if (!g) return out;
  for (size_t i = 0; i < g->child_count(); ++i)
    if (ObjectRef c = g->child(i)) out.push_back(c);
  return out;
}

ArenaObjects build_arena(Engine& engine, const ArenaLayout& layout) {
  ObjectRef arena = engine.create_object(kArena);
  ObjectRef ground = engine.create_object("Ground", arena);
  // The ground is sunk by half its thickness so that its top is at y = 0: a slab 2 thick has its
  // centre at -1.
  ground->set_position({0, -layout.ground_size.y * 0.5f, 0});
  add_look(*ground, kGroundMesh, layout.ground_size, layout.ground_color);
  ground->add_component<BoxCollider>().size = layout.ground_size;
  for (size_t i = 0; i < layout.walls.size(); ++i) {
    const ArenaBlock& w = layout.walls[i];
    ObjectRef wall = solid_block(engine, "Wall" + std::to_string(i), w, arena);
    // Above the wall's top it goes on unseen, so no jump or blow carries a car over it. It rises
    // from the floor through the wall, so there is no seam at the wall's top to wedge into.
    float bottom = w.position.y - w.size.y * 0.5f;
    // A barrier is made only when it would reach above the wall. For a wall 2 high centred at y =
    // 1 and a barrier height of 10, bottom is 0 and 10 > 2, so a collider 10 high is added; a
    // barrier height of 2 adds none.
    if (layout.barrier_height > bottom + w.size.y) {
      ObjectRef barrier = engine.create_object("Barrier", wall);
      // The middle of the barrier is worked out in world height and then made relative to the
      // wall, its parent: in the same example (0 + 10) / 2 - 1 = 4. This holds because walls are
      // turned by yaw only, which leaves heights unchanged.
      barrier->set_local_position({0, (bottom + layout.barrier_height) * 0.5f - w.position.y, 0});
      barrier->add_component<BoxCollider>().size = {w.size.x, layout.barrier_height - bottom,
                                                    w.size.z};
    }
  }
  for (size_t i = 0; i < layout.ramps.size(); ++i)
    ramp(engine, "Ramp" + std::to_string(i), layout.ramps[i], arena);
  for (size_t i = 0; i < layout.obstacles.size(); ++i)
    solid_block(engine, "Obstacle" + std::to_string(i), layout.obstacles[i], arena);
  // Tracks get a look and no collider, so nothing can bump into them.
  for (size_t i = 0; i < layout.tracks.size(); ++i) {
    const ArenaBlock& t = layout.tracks[i];
    ObjectRef track = engine.create_object("Track" + std::to_string(i), arena);
    track->set_position_and_rotation(t.position, Quat::euler(0, t.yaw, 0));
    add_look(*track, t.kind, t.size, t.color);
  }

  ArenaObjects out;
  out.ground = ground;
  out.ai_spawn_points =
      marker_group(engine, kAISpawnPoints, "AISpawnPoint", layout.ai_spawn_points);
  out.player_start = engine.create_object(kPlayerStart);
  out.player_start->set_position_and_rotation(layout.player_start.position,
                                              layout.player_start.rotation());
  out.checkpoint_places =
      marker_group(engine, kCheckpointPlaces, "CheckpointPlace", layout.checkpoint_places);
  // These three groups are not returned. The hazards look them up by the same name constants, so a
  // group must be created under the constant that its reader uses.
  marker_group(engine, kTrainSpawnPoints, "TrainSpawnPoint", layout.train_spawn_points);
  marker_group(engine, kPickupSpawnPoints, "PickupSpawnPoint", layout.pickup_places);
  marker_group(engine, kWeaponSpawnPoints, "WeaponSpawnPoint", layout.weapon_pickup_places);
  return out;
}

}  // namespace rr::gameplay

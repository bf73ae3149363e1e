/*
 * Collects the floor outlines of the solid objects under the scene's arena object, and the
 * rectangle that its nearer walls enclose. Children are chosen by name prefix and measured by
 * their box colliders.
 */
#include "match/arena_plan_reader.hpp"

#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/physics/box_collider.hpp"

namespace rr {

namespace {

constexpr const char* kArenaName = "Arena";
// Walls farther from the arena's middle than this belong to the track's approach.
constexpr float kArenaWallReach = 150;

// The angle is in radians from +z toward +x: facing +x gives about 1.57.
float yaw_of(const GameObject& g) {
  Vec3 f = g.forward();
  return std::atan2(f.x, f.z);
}

}  // namespace

ArenaPlan read_arena_plan(Engine& engine) {
  ArenaPlan plan;
  // Minimum and maximum start swapped so that the first wall replaces all four.
  ArenaBounds b{1e9f, -1e9f, 1e9f, -1e9f};
  bool any = false;
  if (ObjectRef arena = engine.find_by_name(kArenaName)) {
    for (size_t i = 0; i < arena->child_count(); ++i) {
      GameObject* g = arena->child(i).get();
      if (!g) continue;
      // rfind from position 0 tests the prefix only: "Wall 3" matches, "Outer Wall" doesn't.
      bool wall = g->name.rfind("Wall", 0) == 0;
      bool solid = wall || g->name.rfind("Ramp", 0) == 0 || g->name.rfind("Obstacle", 0) == 0;
      if (!solid) continue;
      // Used for a solid object without a box collider.
      Vec3 size{2, 2, 2};
      if (auto* box = g->get_component<BoxCollider>()) size = box->size;
      // A ramp's collider is on its deck; its floor plan is the look's.
      for (size_t k = 0; k < g->child_count(); ++k)
        if (GameObject* deck = g->child(k).get())
          if (auto* box = deck->get_component<BoxCollider>())
            size = {box->size.x, size.y, std::max(size.z, box->size.z)};
      Vec3 p = g->position();
      plan.blocks.push_back({p, size.x * 0.5f, size.z * 0.5f, yaw_of(*g)});
      // A wall at x = 200 is still listed as a block, yet doesn't stretch the bounds.
      if (wall && std::fabs(p.x) < kArenaWallReach && std::fabs(p.z) < kArenaWallReach) {
        b.min_x = std::min(b.min_x, p.x - size.x * 0.5f);
        b.max_x = std::max(b.max_x, p.x + size.x * 0.5f);
        b.min_z = std::min(b.min_z, p.z - size.z * 0.5f);
        b.max_z = std::max(b.max_z, p.z + size.z * 0.5f);
        any = true;
      }
    }
  }
  // Keeps the swapped starting values from getting out when no wall counted.
  plan.bounds = any ? b : ArenaBounds{};
  return plan;
}

}  // namespace rr

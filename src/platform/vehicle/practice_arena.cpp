/*
 * Builds a ground slab and four wall boxes as children of one root object, which it returns.
 */
#include "platform/vehicle/practice_arena.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/physics/box_collider.hpp"

namespace rr {

ObjectRef build_practice_arena(Engine& engine, const PracticeArena& arena) {
  ObjectRef root = engine.create_object("PracticeArena");
  const float s = arena.half_size;
  ObjectRef ground = engine.create_object("Ground", root);
  ground->tag = "Ground";
  // The slab is 1 thick, so its top lies at y = 0, where the walls begin.
  ground->set_position({0, -0.5f, 0});
  ground->add_component<BoxCollider>().size = {2 * s + 20, 1, 2 * s + 20};
  struct Side {
    Vec3 at, size;
  };
  const float h = arena.wall_height, t = 1;
  // Shifting by half the thickness puts the inner faces on half_size: at 60 a wall spans 60 to 61.
  // The first two walls are longer by 2 * t to close the corners.
  const Side sides[] = {
      {{0, h / 2, s + t / 2}, {2 * s + 2 * t, h, t}},
      {{0, h / 2, -s - t / 2}, {2 * s + 2 * t, h, t}},
      {{s + t / 2, h / 2, 0}, {t, h, 2 * s}},
      {{-s - t / 2, h / 2, 0}, {t, h, 2 * s}},
  };
  for (const Side& side : sides) {
    ObjectRef wall = engine.create_object("Wall", root);
    wall->tag = "Wall";
    wall->set_position(side.at);
    auto& box = wall->add_component<BoxCollider>();
    box.size = side.size;
    box.friction = 0.2f;
  }
  return root;
}

}  // namespace rr

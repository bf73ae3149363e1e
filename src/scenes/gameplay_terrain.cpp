#include <string>

#include "platform/engine/ui.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/vehicle/ground_surface.hpp"
#include "scenes/gameplay_parts.hpp"

namespace rr::gameplay {

namespace {

constexpr const char* kTerrainObject = "Terrain";
constexpr const char* kPatchMeshPrefix = "patch:";
constexpr const char* kMoundMesh = "mound";
// A patch's top stands this far over the floor, so a wheel's ray meets it first; its collider
// reaches below the floor so nothing slips under its edge.
constexpr float kPatchRise = 0.02f, kPatchDepth = 0.2f;
// Bodies (wrecks, crates) slide on a surface as their tyres would.
constexpr float kPlainFriction = 0.6f;

void add_surface(GameObject& o, const TerrainSurface& s) {
  auto& g = o.add_component<GroundSurface>();
  g.name = s.name;
  g.grip = s.grip;
}

}  // namespace

void build_terrain(Engine& engine, const Terrain& terrain, ObjectRef ground) {
  ObjectRef holder = engine.create_object(kTerrainObject);
  holder->add_component<TerrainInfo>().terrain = terrain;
  if (GameObject* g = ground.get()) {
    if (auto* look = g->get_component<Renderable>()) look->color = terrain.ground_color;
    if (const TerrainSurface* s = terrain.surface(terrain.ground)) {
      add_surface(*g, *s);
      if (auto* box = g->get_component<BoxCollider>())
        box->friction = kPlainFriction * s->grip.grip;
    }
  }
  for (size_t i = 0; i < terrain.patches.size(); ++i) {
    const TerrainPatch& p = terrain.patches[i];
    const TerrainSurface* s = terrain.surface(p.surface);
    if (!s) continue;  // the reader refuses such a file; a hand-made terrain may still try
    ObjectRef o = engine.create_object("Patch" + std::to_string(i), holder);
    o->set_position_and_rotation({p.position.x, 0, p.position.z}, Quat::euler(0, p.yaw, 0));
    auto& look = o->add_component<Renderable>();
    look.mesh = kPatchMeshPrefix + s->name;
    look.size = {p.size.x, kPatchRise * 2, p.size.y};
    look.color = s->color;
    auto& box = o->add_component<BoxCollider>();
    box.size = {p.size.x, kPatchDepth, p.size.y};
    box.center = {0, kPatchRise - kPatchDepth * 0.5f, 0};
    box.friction = kPlainFriction * s->grip.grip;
    add_surface(*o, *s);
  }
  for (size_t i = 0; i < terrain.mounds.size(); ++i) {
    const TerrainMound& m = terrain.mounds[i];
    ObjectRef o = engine.create_object("Mound" + std::to_string(i), holder);
    o->set_position_and_rotation({m.position.x, 0, m.position.z}, Quat::euler(0, m.yaw, 0));
    auto& look = o->add_component<Renderable>();
    look.mesh = kMoundMesh;
    look.size = m.size;
    look.color = terrain.mound_color;
  }
}

}  // namespace rr::gameplay

// What the game's objects look like when nobody gave them a Renderable: cars by their template,
// missiles, explosion flashes, smoke trails, static box scenery, pickups and the checkpoint by
// their tags, and the fire of damaged cars from their health components' effect objects.
#include <algorithm>
#include <cmath>

#include "app/render/scene_renderer.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ui.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/weapons/effect.hpp"
#include "platform/weapons/missile.hpp"

namespace rr::app {

namespace {

const Color kPalette[] = {{0.85f, 0.12f, 0.1f, 1},  {0.1f, 0.35f, 0.85f, 1}, {0.95f, 0.7f, 0.1f, 1},
                          {0.15f, 0.65f, 0.25f, 1}, {0.9f, 0.9f, 0.9f, 1},   {0.55f, 0.2f, 0.7f, 1},
                          {0.95f, 0.45f, 0.1f, 1},  {0.1f, 0.7f, 0.75f, 1}};

// A 32-bit FNV-1a hash of the name, modulo the eight palette entries, so a name keeps its colour
// from run to run. Adding or reordering palette entries recolours the cars.
Color color_for(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return kPalette[h % (sizeof(kPalette) / sizeof(kPalette[0]))];
}

// Tests only that the component is found, not whether it is enabled.
bool drawn(const GameObject& g) {
  return g.get_component<Renderable>() != nullptr;
}

// Looks through the subtree, since a model may hang on a child. An inactive child is skipped
// together with all below it.
bool drawn_here_or_below(const GameObject& g) {
  if (drawn(g)) return true;
  for (size_t i = 0; i < g.child_count(); ++i)
    if (GameObject* c = g.child(i).get())
      if (c->active_self() && drawn_here_or_below(*c)) return true;
  return false;
}

}  // namespace

void SceneRenderer::add_fallbacks(Engine& engine, float dt, double time) {
  for (CarController* car : engine.find_objects_of_type<CarController>()) {
    GameObject& g = car->game_object();
    if (drawn_here_or_below(g)) continue;
    std::string name = car->source().name().empty() ? g.name : car->source().name();
    MeshLook look;
    look.family = Family::Car;
    look.style = style_for_template(name);
    add_model(g, look, color_for(name), Vec3::one(), dt, time);
  }
  for (Missile* m : engine.find_objects_of_type<Missile>()) {
    GameObject& g = m->game_object();
    if (drawn_here_or_below(g) || m->exploded()) continue;
    MeshLook look;
    look.family = Family::Missile;
    add_model(g, look, {0.8f, 0.8f, 0.8f, 1}, Vec3::one(), dt, time);
  }
  for (ExplosionEffect* e : engine.find_objects_of_type<ExplosionEffect>()) {
    GameObject& g = e->game_object();
    if (drawn(g)) continue;
    add_effect(Family::Explosion, g, g.position(), std::max(0.5f, e->max_radius / 4.0f), dt);
    // The flash itself: a glowing ball growing to the effect's radius.
    float r = e->radius();
    if (r > 0.05f) {
      MeshLook ball;
      ball.family = Family::Sphere;
      float fade = 1.0f - e->progress();
      Mat4 model = Mat4::trs(g.position(), Quat::identity(), Vec3::one() * (2 * r));
      items_.push_back({&library_.get(ball),
                        model,
                        {1.0f, 0.55f + 0.3f * fade, 0.15f, 1},
                        2.0f * fade + 0.5f,
                        false,
                        false,
                        false});
    }
  }
  for (SmokeTrail* t : engine.find_objects_of_type<SmokeTrail>())
    if (!drawn(t->game_object()) && t->points().size() >= 2) trails_.push_back(t->points());

  // Static box scenery (walls, ramps, the floor) drawn from its colliders; a collider under a
  // drawn object is part of it (a wall's unseen barrier, a lamp post's pole).
  for (BoxCollider* b : engine.find_objects_of_type<BoxCollider>()) {
    GameObject& g = b->game_object();
    if (b->is_trigger || !b->is_active_and_enabled() || g.get_component_in_parent<Renderable>())
      continue;
    if (g.get_component_in_parent<RigidBody>() || g.get_component_in_parent<CarController>())
      continue;
    Vec3 scl = g.lossy_scale();
    Vec3 ext = scale(b->size, scl);
    bool floor = ext.y < 2.0f && ext.x > 30.0f && ext.z > 30.0f;
    Vec3 centre = g.transform_point(b->center);
    if (floor) {
      add_ground(centre, g.rotation(), ext, {0.46f, 0.44f, 0.41f, 1});
      continue;
    }
    MeshLook look;
    look.family = Family::Wall;
    Mat4 model = Mat4::trs(centre, g.rotation(), ext);
    items_.push_back({&library_.get(look), model, {0.62f, 0.36f, 0.26f, 1}, 0, false, false});
  }

  // Pickups and the checkpoint.
  for (const SceneMark& m : marks_.marks) {
    GameObject& g = *m.object;
    if (drawn_here_or_below(g)) continue;
    MeshLook look;
    look.family = m.kind == MarkKind::PickupHealth    ? Family::PickupHealth
                  : m.kind == MarkKind::PickupMissile ? Family::PickupMissile
                                                      : Family::Checkpoint;
    Color c = m.kind == MarkKind::Checkpoint ? Color{0.2f, 0.95f, 0.4f, 1} : Color{1, 1, 1, 1};
    add_model(g, look, c, Vec3::one(), dt, time);
  }

  // Burning cars: the health components' effect objects, while they are shown.
  for (const SceneFire& f : marks_.fires) {
    if (drawn(*f.object)) continue;
    add_effect(f.heavy ? Family::FireHeavy : Family::FireLight, *f.object, f.object->position(),
               f.heavy ? 1.2f : 0.8f, dt);
  }
}

}  // namespace rr::app

#include "app/render/view_camera.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/engine/ui.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/vehicle/chase_camera.hpp"
#include "platform/weapons/missile.hpp"

namespace rr::app {

namespace {

// Where the camera may stand is judged by a bundle of rays, so that the near edge of the view
// does not graze a wall the centre line just misses.
constexpr float kSpread = 0.3f;

bool passes_through(const GameObject& g) {
  for (const GameObject* o = &g; o; o = o->parent().get())
    if (o->get_component<CarController>() || o->get_component<Missile>()) return true;
  return false;
}

}  // namespace

Mat4 CameraPose::view_projection(float aspect) const {
  return Mat4::perspective(fov, aspect, 0.3f, 900.0f) * Mat4::view(position, rotation);
}

std::optional<CameraPose> scene_camera(Engine& engine) {
  Camera* best = nullptr;
  for (Camera* c : engine.find_objects_of_type<Camera>())
    if (c->is_active_and_enabled() && (!best || c->depth > best->depth)) best = c;
  if (!best) return std::nullopt;
  return CameraPose{best->game_object().position(), best->game_object().rotation(),
                    best->field_of_view};
}

Vec3 ViewCamera::look_point(const Vec3& car_position) {
  return car_position + Vec3::up() * kLookHeight;
}

float first_blocker(Engine& engine, const Vec3& from, const Vec3& to) {
  Vec3 d = to - from;
  float len = d.length();
  if (len < 1e-4f) return len;
  auto* world = engine.find_service<PhysicsWorld>();
  if (!world) return len;
  for (const RaycastHit& h : world->raycast_all(from, d / len, len)) {
    const GameObject* g = h.object.get();
    if (g && passes_through(*g)) continue;
    if (const GameObject* c = h.collider.get(); c && passes_through(*c)) continue;
    return h.distance;
  }
  return len;
}

std::optional<CameraPose> ViewCamera::update(Engine& engine, float dt, float shake) {
  std::optional<CameraPose> pose = scene_camera(engine);
  if (!pose) return pose;
  time_ += dt;
  ChaseCamera* chase = nullptr;
  for (ChaseCamera* c : engine.find_objects_of_type<ChaseCamera>())
    if (c->is_active_and_enabled()) chase = c;
  GameObject* car = chase ? chase->followed().get() : nullptr;
  if (!car) {
    followed_ = {};
    distance_ = -1;
    return pose;
  }
  if (followed_ != car->ref()) distance_ = -1;
  followed_ = car->ref();

  Vec3 target = look_point(car->position());
  Vec3 back = pose->position - target;
  float wanted = back.length();
  if (wanted < 1e-3f) return pose;
  Vec3 dir = back / wanted;
  Vec3 side = cross(Vec3::up(), dir);
  side = side.length_squared() > 1e-6f ? side.normalized() : Vec3::right();
  Vec3 up = cross(dir, side).normalized();
  float free = wanted;
  for (Vec3 offset : {Vec3{}, side * kSpread, side * -kSpread, up * kSpread, up * -kSpread}) {
    Vec3 from = target + offset * 0.5f;
    free = std::min(free, first_blocker(engine, from, target + dir * wanted + offset));
  }
  float allowed = free < wanted ? std::max(std::min(kClosest, wanted), free - kMargin) : wanted;
  if (distance_ < 0 || allowed <= distance_)
    distance_ = allowed;  // closing in is immediate: the car is never hidden, not for a frame
  else
    distance_ += (allowed - distance_) * (1 - std::exp(-kEaseOut * dt));
  // The centre line itself is never crossed, even where the bundle allowed more.
  float centre = first_blocker(engine, target, target + dir * distance_);
  if (centre < distance_) distance_ = std::max(0.05f, centre - 0.05f);

  pose->position = target + dir * distance_;
  Vec3 look = target - pose->position;
  if (look.length_squared() < 1e-6f) look = car->forward();
  Quat rot = Quat::look_rotation(look.normalized());
  if (shake > 0) {
    float t = static_cast<float>(time_);
    float yaw = shake * 1.6f * std::sin(t * 47.0f), pitch = shake * 1.2f * std::cos(t * 39.0f);
    rot = rot * Quat::euler(pitch, yaw, 0);
  }
  pose->rotation = rot;
  return pose;
}

}  // namespace rr::app

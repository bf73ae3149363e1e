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

const GameObject* car_of(const GameObject* g) {
  for (; g; g = g->parent().get())
    if (g->get_component<CarController>()) return g;
  return nullptr;
}

bool is_rival(const GameObject* g, const GameObject& followed) {
  const GameObject* car = car_of(g);
  return car && car != &followed;
}

// The heights the view is tried at over a rival, as shares of the most it may rise; and, where
// even the highest leaves a rival in the way, the shares of the distance it closes in to.
constexpr float kLiftSteps[] = {0, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
constexpr float kCloserSteps[] = {0.8f, 0.6f, 0.45f, 0.3f};
// Rivals farther than this beyond the wanted distance cannot be in the way.
constexpr float kRivalReach = 4.0f;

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

std::array<Vec3, 2> ViewCamera::sight_points(const Vec3& car_position) {
  return {look_point(car_position), car_position + Vec3::up() * 0.3f};
}

bool rival_in_the_way(Engine& engine, const Vec3& from, const Vec3& to, float room,
                      const GameObject& followed) {
  auto* world = engine.find_service<PhysicsWorld>();
  if (!world) return false;
  for (ObjectRef o : world->overlap_sphere(to, room))
    if (is_rival(o.get(), followed)) return true;
  Vec3 d = to - from;
  float len = d.length();
  if (len < 1e-4f) return false;
  for (const RaycastHit& h : world->raycast_all(from, d / len, len))
    if (is_rival(h.object.get(), followed) || is_rival(h.collider.get(), followed)) return true;
  return false;
}

ViewCamera::RivalClearance ViewCamera::clear_of_rivals(Engine& engine, const GameObject& car,
                                                       const Vec3& target, const Vec3& dir,
                                                       const Vec3& up, float wanted) const {
  bool near = false;
  for (CarController* c : engine.find_objects_of_type<CarController>()) {
    const GameObject& other = c->game_object();
    if (&other != &car && other.active_in_hierarchy() &&
        distance(other.position(), target) < wanted + kRivalReach)
      near = true;
  }
  if (!near) return {};
  // Never past looking straight down.
  float most = std::clamp(1.4f - std::asin(std::clamp(dir.y, -1.0f, 1.0f)), 0.0f, kMaxLift);
  auto clear = [&](float lift, float share) {
    Vec3 eye = target + (dir * std::cos(lift) + up * std::sin(lift)) * (wanted * share);
    for (const Vec3& p : sight_points(car.position()))
      if (rival_in_the_way(engine, p, eye, kRivalRoom, car)) return false;
    return true;
  };
  for (float step : kLiftSteps)
    if (clear(most * step, 1)) return {most * step, 1};
  for (float share : kCloserSteps)
    if (clear(most, share)) return {most, share};
  return {most, kCloserSteps[std::size(kCloserSteps) - 1]};
}

void ViewCamera::ease_toward(const RivalClearance& wanted, float dt) {
  bool away = wanted.lift > rivals_.lift + 1e-4f || wanted.share < rivals_.share - 1e-4f;
  if (away) {
    rivals_gone_ = 0;
  } else {
    rivals_gone_ += dt;
    if (rivals_gone_ < kRivalHold) {
      lift_speed_ = share_speed_ = 0;
      return;
    }
  }
  // A critically damped spring: the view starts and stops moving gently instead of leaping off
  // at full speed the frame a rival turns up.
  float omega = away ? kRivalEaseIn : kEaseOut;
  float x = omega * dt;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  auto spring = [&](float& value, float& speed, float goal) {
    float change = value - goal;
    float push = (speed + omega * change) * dt;
    speed = (speed - omega * push) * decay;
    value = goal + (change + push) * decay;
  };
  spring(rivals_.lift, lift_speed_, wanted.lift);
  spring(rivals_.share, share_speed_, wanted.share);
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
  if (followed_ != car->ref()) {
    distance_ = -1;
    rivals_ = {};
    rivals_gone_ = 0;
    lift_speed_ = share_speed_ = 0;
  }
  followed_ = car->ref();

  Vec3 target = look_point(car->position());
  Vec3 back = pose->position - target;
  float wanted = back.length();
  if (wanted < 1e-3f) return pose;
  Vec3 dir = back / wanted;
  Vec3 side = cross(Vec3::up(), dir);
  side = side.length_squared() > 1e-6f ? side.normalized() : Vec3::right();
  Vec3 up = cross(dir, side).normalized();
  ease_toward(clear_of_rivals(engine, *car, target, dir, up, wanted), dt);
  if (rivals_.lift > 1e-4f) {
    dir = (dir * std::cos(rivals_.lift) + up * std::sin(rivals_.lift)).normalized();
    up = cross(dir, side).normalized();
  }
  wanted *= rivals_.share;
  float free = wanted;
  for (Vec3 offset : {Vec3{}, side * kSpread, side * -kSpread, up * kSpread, up * -kSpread}) {
    Vec3 from = target + offset * 0.5f;
    free = std::min(free, first_blocker(engine, from, target + dir * wanted + offset));
  }
  // A free ray measures its own length, which rounds a hair short of the distance now and then:
  // that is no blocker, or the view would twitch in by the margin.
  constexpr float kRounding = 1e-3f;
  float allowed =
      free < wanted - kRounding ? std::max(std::min(kClosest, wanted), free - kMargin) : wanted;
  if (distance_ < 0 || allowed <= distance_)
    distance_ = allowed;  // closing in is immediate: the car is never hidden, not for a frame
  else
    distance_ += (allowed - distance_) * (1 - std::exp(-kEaseOut * dt));
  // The centre line itself is never crossed, even where the bundle allowed more.
  float centre = first_blocker(engine, target, target + dir * distance_);
  if (centre < distance_ - kRounding) distance_ = std::max(0.05f, centre - 0.05f);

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

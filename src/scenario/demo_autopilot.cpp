#include "scenario/demo_autopilot.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "platform/weapons/launcher.hpp"
#include "platform/weapons/weapon_controller.hpp"

namespace rr::scenario {

namespace {

constexpr float kFeelerDegrees = 25;
constexpr float kEscapeDistance = 10;  // how far beside the train's lane to flee
constexpr float kBreakOffDistance = 60;
constexpr float kRamRange = 20;    // a quarry this near and
constexpr float kRamDegrees = 20;  // this close to the nose is rammed straight, walls or not

float heading_error(const GameObject& car, const Vec3& point) {
  Vec3 local = car.rotation().inverse() * (point - car.position());
  return std::atan2(local.x, local.z) * kRadToDeg;
}

bool live(const GameObject* g) {
  return g && !g->pending_removal() && g->active_in_hierarchy();
}

Vec3 velocity_of(const GameObject& g) {
  if (auto* car = g.get_component<CarController>()) return car->velocity_before_step();
  if (auto* body = g.get_component<RigidBody>()) return body->velocity();
  return {};
}

}  // namespace

const char* autopilot_mode_name(DemoAutopilot::Mode mode) {
  switch (mode) {
    case DemoAutopilot::Mode::Idle:
      return "idle";
    case DemoAutopilot::Mode::Hunting:
      return "hunting";
    case DemoAutopilot::Mode::BreakingOff:
      return "breaking off from";
    case DemoAutopilot::Mode::Reloading:
      return "fetching missiles from";
    case DemoAutopilot::Mode::Seeking:
      return "making for";
    case DemoAutopilot::Mode::Reversing:
      return "backing out";
    case DemoAutopilot::Mode::Evading:
      return "leaving the track";
    case DemoAutopilot::Mode::Waiting:
      return "waiting for the train";
  }
  return "?";
}

AutopilotSettings AutopilotSettings::novice(uint64_t seed) {
  AutopilotSettings s;
  s.reaction_seconds = 0.3f;
  s.steer_noise = 0.35f;
  s.max_throttle = 1.0f;
  s.lead_share = 0.3f;
  s.aim_slack = 2.5f;
  s.fire_range = 35;
  s.stuck_seconds = 1.6f;  // a new player takes a while to see that the car is stuck
  s.lane_look_ahead_seconds = 2;
  s.circling_seconds = 5;
  s.noise_seed = seed;
  return s;
}

DemoAutopilot::DemoAutopilot(Engine& engine, AutopilotSettings settings)
    : engine_(engine), settings_(std::move(settings)), noise_(settings_.noise_seed) {}

DriverInput DemoAutopilot::hands(DriverInput in, float dt) {
  if (settings_.reaction_seconds > 0) {
    decision_age_ += dt;
    if (decision_age_ < settings_.reaction_seconds) {
      // Still acting on the last look; only the fire press follows the frame's own.
      bool fire = in.fire;
      in = held_;
      in.fire = fire;
    } else {
      decision_age_ = 0;
      held_ = in;
    }
  }
  if (settings_.steer_noise > 0) {
    // A slow wander rather than jitter: the hands drift and come back.
    wobble_ += noise_.range(-1.0f, 1.0f) * dt * 4.0f;
    wobble_ = std::clamp(wobble_, -1.0f, 1.0f) * (1 - dt * 0.8f);
    in.steer = std::clamp(in.steer + wobble_ * settings_.steer_noise, -1.0f, 1.0f);
  }
  in.throttle = std::clamp(in.throttle, -1.0f, settings_.max_throttle);
  return in;
}

ObjectRef DemoAutopilot::nearest(const std::string& tag, const Vec3& from) const {
  ObjectRef best;
  float best_distance = 0;
  for (ObjectRef candidate : engine_.find_with_tag(tag)) {
    GameObject* g = candidate.get();
    // A car thrown off the ground falls for ever: nothing to chase.
    if (!live(g) || g->position().y < settings_.fallen_height) continue;
    float d = distance(g->position(), from);
    if (!best || d < best_distance) {
      best = candidate;
      best_distance = d;
    }
  }
  return best;
}

bool DemoAutopilot::rockets_dry() const {
  WeaponController* weapons = VehicleKit::of(engine_).player_weapons();
  Launcher* launcher = weapons ? weapons->current() : nullptr;
  return launcher && !launcher->infinite_ammo && launcher->ammo < 1 && !launcher->reloading;
}

DemoAutopilot::LaneDanger DemoAutopilot::lane_danger(const CarController& car, Vec3& escape,
                                                     ObjectRef& mover_out) const {
  const GameObject& g = car.game_object();
  Vec3 pos = g.position();
  Vec3 velocity = car.velocity_before_step();
  for (const HazardLane& lane : VehicleKit::of(engine_).hazard_lanes()) {
    GameObject* mover = lane.mover.get();
    if (!live(mover)) continue;
    Vec3 d = mover->forward();
    d.y = 0;
    if (d.length_squared() < 1e-6f) continue;
    d = d.normalized();
    auto* body = mover->get_component<RigidBody>();
    float mover_speed = body ? dot(body->velocity(), d) : 0.0f;
    // A standing train is scenery; the feelers steer round it.
    if (mover_speed < 1) continue;
    Vec3 side = cross(Vec3::up(), d);
    Vec3 rel = pos - mover->position();
    float along = dot(rel, d);
    float lateral = dot(rel, side);
    float drift = dot(velocity, side);
    float band = lane.half_width + settings_.lane_margin;
    // When the mover's front reaches the car and when its back has gone by.
    float arrives = (along - settings_.mover_front) / mover_speed;
    float leaves = (along + settings_.mover_back) / mover_speed;
    if (leaves < 0 || arrives > settings_.lane_look_ahead_seconds) continue;
    // Far from the track there is time to think again later.
    if (std::abs(lateral) - band > settings_.lane_wait_distance) continue;
    mover_out = lane.mover;
    // When the car is on the track, at the speed it drifts across.
    float enters = 0, exits = 1e9f;
    if (std::abs(lateral) >= band) {
      // Once waiting, it waits until the train has gone by rather than creeping up to it.
      if (lane.mover == waiting_for_) return LaneDanger::Approaching;
      bool toward = drift * lateral < 0;
      if (!toward || std::abs(drift) < 0.1f) continue;
      enters = (std::abs(lateral) - band) / std::abs(drift);
      exits = (std::abs(lateral) + band) / std::abs(drift);
    } else if (std::abs(drift) > 0.1f) {
      exits = (band - lateral * (drift > 0 ? 1.0f : -1.0f)) / std::abs(drift);
    }
    if (enters > leaves || exits < arrives) continue;
    if (enters > 0) return LaneDanger::Approaching;
    // On the track: leave it on the side the car is already moving to, else the side its nose
    // points to, else the nearer.
    float facing = dot(g.forward(), side);
    float flee = std::abs(drift) > 2       ? (drift > 0 ? 1.0f : -1.0f)
                 : std::abs(facing) > 0.3f ? (facing > 0 ? 1.0f : -1.0f)
                                           : (lateral >= 0 ? 1.0f : -1.0f);
    escape = pos + d * 4 + side * (flee * (band + kEscapeDistance) - lateral);
    return LaneDanger::OnTrack;
  }
  mover_out = {};
  return LaneDanger::None;
}

float DemoAutopilot::wall_steer(const CarController& car) const {
  const GameObject& g = car.game_object();
  PhysicsWorld& world = PhysicsWorld::of(engine_);
  QueryFilter filter;
  filter.ignore = g.ref();
  float reach = settings_.feeler_length + std::abs(car.forward_speed()) * 0.5f;
  Vec3 nose = g.transform_point({0, 0, car.settings.chassis_size.z * 0.5f});
  auto clearance = [&](float degrees) {
    Vec3 dir = Quat::axis_angle(g.up(), degrees) * g.forward();
    auto hit = world.raycast(nose, dir, reach, filter);
    // Cars are what it means to hit; only scenery is in the way.
    if (!hit || hit->object == goal_object_) return 1.0f;
    if (GameObject* other = hit->object.get(); other && other->get_component<CarController>())
      return 1.0f;
    return hit->distance / reach;
  };
  float ahead = clearance(0), left = clearance(-kFeelerDegrees), right = clearance(kFeelerDegrees);
  float closest = std::min({ahead, left, right});
  if (closest >= 1) return 0;
  float toward = right > left ? 1.0f : -1.0f;
  return toward * std::min(1.0f, (1 - closest) * 1.8f);
}

bool DemoAutopilot::clear_line(const CarController& car, const Vec3& goal) const {
  const GameObject& g = car.game_object();
  QueryFilter filter;
  filter.ignore = g.ref();
  Vec3 from = g.position();
  Vec3 to = goal - from;
  float length = to.length();
  if (length < 1e-3f) return true;
  auto hit = PhysicsWorld::of(engine_).raycast(from, to / length, length, filter);
  if (!hit || hit->object == goal_object_) return true;
  GameObject* other = hit->object.get();
  return other && other->get_component<CarController>();
}

bool DemoAutopilot::in_sights(const CarController& car) const {
  const GameObject& g = car.game_object();
  float shot_speed = settings_.shot_speed + std::max(0.0f, car.forward_speed());
  for (ObjectRef rival : engine_.find_with_tag(settings_.quarry_tag)) {
    GameObject* r = rival.get();
    if (!live(r)) continue;
    // Where the rival will be when the rocket gets there.
    float flight = distance(r->position(), g.position()) / shot_speed;
    Vec3 ahead = r->position() + velocity_of(*r) * (flight * settings_.lead_share);
    Vec3 local = g.rotation().inverse() * (ahead - g.position());
    if (local.z > 2 && local.z < settings_.fire_range &&
        std::abs(local.x) < settings_.fire_half_width + settings_.aim_slack + local.z * 0.02f)
      return true;
  }
  return false;
}

DriverInput DemoAutopilot::drive_to(const CarController& car, const Vec3& goal,
                                    bool ramming) const {
  const GameObject& g = car.game_object();
  DriverInput in;
  float error = heading_error(g, goal);
  float steer = std::clamp(error / settings_.full_lock_degrees, -1.0f, 1.0f);
  bool committed = ramming && distance(g.position(), goal) < kRamRange &&
                   std::abs(error) < kRamDegrees && clear_line(car, goal);
  if (!committed) steer = std::clamp(steer + wall_steer(car), -1.0f, 1.0f);
  in.steer = steer;
  // Slow enough for a circle that reaches the goal: the circle through the car, tangent to its
  // heading and through the goal has radius d / (2 sin error); a goal behind needs a U-turn.
  float wanted = 1e9f;
  float off = std::min(std::abs(error), 90.0f) * kDegToRad;
  if (off > 0.15f) {
    float radius = distance(g.position(), goal) / (2 * std::sin(off));
    wanted = std::max(settings_.slowest_turn_speed, std::sqrt(radius / settings_.turn_tightness));
  }
  float fwd = car.forward_speed();
  if (fwd < wanted) {
    in.throttle = 1;
  } else if (fwd > wanted + 3) {
    in.brake = std::min(1.0f, (fwd - wanted) / 8);
  }
  return in;
}

DriverInput DemoAutopilot::hunt(const CarController& car, const GameObject& quarry, float dt) {
  const GameObject& g = car.game_object();
  mode_ = Mode::Hunting;
  goal_object_ = quarry.ref();
  // Aim where the quarry will be, at most a little ahead.
  Vec3 aim = quarry.position();
  Vec3 to = aim - g.position();
  float dist = to.length();
  Vec3 theirs = velocity_of(quarry);
  if (dist > 1e-3f) {
    float closing = dot(car.velocity_before_step() - theirs, to / dist);
    float lead = std::min(dist / std::max(closing, 8.0f), settings_.lead_seconds);
    aim = aim + theirs * lead;
  }

  float error = heading_error(g, aim);
  if (distance(aim, g.position()) < settings_.circling_range &&
      std::abs(error) > settings_.circling_degrees)
    circling_for_ += dt;
  else
    circling_for_ = 0;
  if (circling_for_ > settings_.circling_seconds) {
    circling_for_ = 0;
    break_off_left_ = settings_.break_off_seconds;
    break_off_goal_ = g.position() + g.forward() * kBreakOffDistance;
  }
  return drive_to(car, aim, true);
}

DriverInput DemoAutopilot::start_reversing(float steer) {
  stuck_for_ = 0;
  circling_for_ = 0;
  break_off_left_ = 0;
  mode_ = Mode::Reversing;
  // Stuck again soon after backing out: the way forward is still shut; back out further, with
  // the wheels the other way.
  const double now = engine_.time().time;
  bool again = now - last_reverse_end_ < settings_.stuck_again_seconds;
  reverse_streak_ = again ? std::min(reverse_streak_ + 1, 3) : 0;
  reverse_left_ = settings_.reverse_seconds * static_cast<float>(1 + reverse_streak_);
  // Wheels turned the other way swing the nose toward the goal while backing.
  reverse_steer_ = (steer > 0 ? -1.0f : 1.0f) * (reverse_streak_ % 2 == 0 ? 1.0f : -1.0f);
  DriverInput in;
  in.throttle = -1;
  in.steer = reverse_steer_;
  return in;
}

DriverInput DemoAutopilot::read() {
  CarController* car = VehicleKit::of(engine_).active_player_vehicle().get();
  DriverInput in = decide(car);
  if (!car || !live(&car->game_object()) || !car->controllable) return in;
  return hands(in, engine_.time().delta);
}

DriverInput DemoAutopilot::decide(CarController* car) {
  if (!car || !live(&car->game_object()) || !car->controllable) {
    mode_ = Mode::Idle;
    goal_object_ = {};
    stuck_for_ = circling_for_ = break_off_left_ = reverse_left_ = 0;
    waiting_for_ = {};
    fire_was_pressed_ = false;
    return {};
  }
  const GameObject& g = car->game_object();
  const float dt = engine_.time().delta;

  if (mode_ == Mode::Reversing) {
    reverse_left_ -= dt;
    if (reverse_left_ > 0) {
      DriverInput in;
      in.throttle = -1;
      in.steer = reverse_steer_;
      return in;
    }
    last_reverse_end_ = engine_.time().time;
  }

  DriverInput in;
  Vec3 escape;
  ObjectRef quarry = nearest(settings_.quarry_tag, g.position());
  ObjectRef ammo = rockets_dry() ? nearest(settings_.ammo_tag, g.position()) : ObjectRef{};
  // Out of rockets, a quarry right in front is still worth a ram.
  if (ammo && quarry && distance(quarry->position(), g.position()) < kRamRange &&
      std::abs(heading_error(g, quarry->position())) < kRamDegrees)
    ammo = {};
  ObjectRef mover;
  LaneDanger danger = lane_danger(*car, escape, mover);
  waiting_for_ = danger == LaneDanger::Approaching ? mover : ObjectRef{};
  if (danger == LaneDanger::OnTrack) {
    mode_ = Mode::Evading;
    goal_object_ = {};
    in = drive_to(*car, escape, false);
    in.throttle = 1;
    in.brake = 0;
  } else if (danger == LaneDanger::Approaching) {
    mode_ = Mode::Waiting;
    goal_object_ = {};
    in.brake = 1;
  } else if (break_off_left_ > 0) {
    break_off_left_ -= dt;
    mode_ = Mode::BreakingOff;
    goal_object_ = quarry;
    in = drive_to(*car, break_off_goal_, false);
  } else if (ammo) {
    mode_ = Mode::Reloading;
    goal_object_ = ammo;
    in = drive_to(*car, ammo->position(), false);
  } else if (quarry) {
    in = hunt(*car, *quarry, dt);
  } else if (ObjectRef checkpoint = nearest(settings_.checkpoint_tag, g.position())) {
    mode_ = Mode::Seeking;
    goal_object_ = checkpoint;
    in = drive_to(*car, checkpoint->position(), false);
  } else {
    mode_ = Mode::Idle;
    goal_object_ = {};
  }

  // Trying to go but not moving: against a wall or a car; back out.
  if (in.throttle > 0.3f && std::abs(car->forward_speed()) < settings_.stuck_speed)
    stuck_for_ += dt;
  else
    stuck_for_ = 0;
  if (stuck_for_ > settings_.stuck_seconds) return start_reversing(in.steer);

  // A press is taken on the frame it begins: let go in between.
  bool aimed =
      (mode_ == Mode::Hunting || mode_ == Mode::BreakingOff) && !rockets_dry() && in_sights(*car);
  in.fire = aimed && !fire_was_pressed_;
  fire_was_pressed_ = in.fire;
  if (in.fire) ++shots_;
  return in;
}

}  // namespace rr::scenario

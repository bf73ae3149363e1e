/*
 * Drives the player's car from what a person could see on screen, with a person's delay. Each
 * read() takes a look at the world, queues it, and acts on the newest look older than the current
 * reaction time. look() gathers the goal, walls, rails and a target in the firing line; act()
 * turns that into throttle and steering and handles backing out. read() then adds fire, weapon
 * switch and rescue. Timers grow by the engine's frame delta, so read() belongs once in each
 * frame.
 */
#include "scenario/screen_player.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "events/match_events.hpp"
#include "match/how_to_hints.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ui.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/vehicle/chase_camera.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "platform/weapons/launcher.hpp"
#include "platform/weapons/weapon_controller.hpp"

namespace rr::scenario {

namespace {

constexpr const char* kRivalTag = "Rival";
constexpr const char* kCheckpointTag = "CHASEPOINT";
constexpr float kAspect = 16.0f / 9.0f;
// Compared with the y of the car's up vector, the cosine of its tilt: below 0.3 the car leans more
// than about 72 degrees.
constexpr float kUprightY = 0.3f;
constexpr float kLyingSeconds = 1.5f;  // on its roof this long, the player reaches for rescue
constexpr int kReversalsBeforeRescue = 3;
constexpr double kReversalWindow = 12;
// Reaction times must stay under this; a longer one would find its looks already dropped and act
// on nothing.
constexpr double kLooksKept = 1.5;  // seconds of looks remembered

// Signed angle in degrees from the car's nose to the point, positive toward its local +x: a point
// at local (1, 0, 1) gives 45, one straight behind gives 180 or -180.
float heading_error(const GameObject& car, const Vec3& point) {
  Vec3 local = car.rotation().inverse() * (point - car.position());
  return std::atan2(local.x, local.z) * kRadToDeg;
}

bool live(const GameObject* g) {
  return g && !g->pending_removal() && g->active_in_hierarchy();
}

}  // namespace

const char* screen_player_mode_name(ScreenPlayer::Mode mode) {
  switch (mode) {
    case ScreenPlayer::Mode::Idle:
      return "idle";
    case ScreenPlayer::Mode::Hunting:
      return "hunting";
    case ScreenPlayer::Mode::Reversing:
      return "backing out";
    case ScreenPlayer::Mode::Evading:
      return "leaving the track";
    case ScreenPlayer::Mode::Seeking:
      return "making for";
  }
  return "?";
}

ScreenPlayer::ScreenPlayer(Engine& engine, ScreenPlayerSettings settings)
    : engine_(engine), settings_(settings), random_(settings.seed) {}

ScreenPlayer::Look ScreenPlayer::look(const CarController& car) {
  const GameObject& g = car.game_object();
  const double now = engine_.time().time;
  Look seen;
  seen.time = now;
  PhysicsWorld* world = engine_.find_service<PhysicsWorld>();

  // The camera's view: what is in its frame and not behind scenery.
  Vec3 eye = g.position(), view = g.forward();
  // Used when there is no chase camera or it has no Camera. They match each other: a half height
  // of 30 degrees at 16:9 gives a half width of about 45.7.
  float half_h = 46, half_v = 30;
  if (ChaseCamera* chase = engine_.find_object_of_type<ChaseCamera>()) {
    eye = chase->game_object().position();
    view = chase->game_object().forward();
    if (auto* cam = chase->game_object().get_component<Camera>()) {
      half_v = cam->field_of_view * 0.5f;
      half_h = std::atan(std::tan(half_v * kDegToRad) * kAspect) * kRadToDeg;
    }
  }
  auto in_view = [&](const GameObject& r) {
    Vec3 to = r.position() + Vec3{0, 0.8f, 0} - eye;
    float d = to.length();
    if (d < 1e-3f || d > settings_.view_range) return false;
    Vec3 flat_view{view.x, 0, view.z}, flat_to{to.x, 0, to.z};
    if (flat_view.length() < 1e-3f || flat_to.length() < 1e-3f) return false;
    // Only the horizontal angle is tested, with height flattened out. The clamp keeps rounding
    // from pushing the dot product past 1, where acos gives NaN.
    float yaw =
        std::acos(std::clamp(dot(flat_view.normalized(), flat_to.normalized()), -1.0f, 1.0f)) *
        kRadToDeg;
    if (yaw > half_h) return false;
    if (!world) return true;
    QueryFilter filter;
    // The ray starts at the camera, usually behind the player's car, which would otherwise hide
    // what is in front of it.
    filter.ignore = g.ref();
    auto hit = world->raycast(eye, to / d, d, filter);
    if (!hit) return true;
    GameObject* o = hit->object.get();
    // Another car in the way does not hide the rival; anything else does, including a hit without
    // an object.
    return o && (o == &r || o->get_component<CarController>());
  };

  // A glance at the radar and the arrows now and then: every rival, coarsely.
  if (now - last_radar_ >= settings_.radar_look_seconds) {
    last_radar_ = now;
    radar_.clear();
    for (ObjectRef rival : engine_.find_with_tag(kRivalTag)) {
      const GameObject* r = rival.get();
      if (!live(r)) continue;
      float q = settings_.radar_metres;
      Vec3 p = r->position();
      // Snaps to a grid: with radar_metres at 10, x = 47 is remembered as 50. The place then stays
      // fixed until the next glance, even as the rival moves.
      Vec3 dot_place{std::round(p.x / q) * q, 0, std::round(p.z / q) * q};
      radar_.push_back({object_key(rival.id()), dot_place});
    }
  }

  float best = 1e9f;
  for (ObjectRef rival : engine_.find_with_tag(kRivalTag)) {
    const GameObject* r = rival.get();
    if (!live(r)) continue;
    Vec3 where;
    bool seen_now = in_view(*r);
    if (seen_now) {
      where = r->position();
    } else {
      auto it = std::find_if(radar_.begin(), radar_.end(),
                             [&](const auto& e) { return e.first == object_key(rival.id()); });
      // Neither in view nor on the last radar glance, so the player does not know of this rival
      // yet.
      if (it == radar_.end()) continue;
      where = it->second;
    }
    float d = distance(where, g.position());
    if (d < best) {
      best = d;
      seen.has_goal = true;
      seen.goal = where;
    }
    // Needs the rival in view now, as a radar place is too coarse to aim at. It need not be the
    // nearest one, which is the goal.
    if (seen_now && d < settings_.fire_range &&
        std::abs(heading_error(g, r->position())) < settings_.fire_degrees)
      seen.rival_ahead = true;
  }
  // No rival left: the checkpoint's beacon shows from anywhere.
  if (!seen.has_goal)
    if (ObjectRef cp = engine_.find_with_tag_first(kCheckpointTag); live(cp.get())) {
      seen.has_goal = true;
      seen.goal = cp->position();
    }

  // A wall coming up ahead, and which side is open.
  if (world) {
    QueryFilter filter;
    filter.ignore = g.ref();
    Vec3 nose = g.transform_point({0, 0.3f, car.settings.chassis_size.z * 0.5f});
    // Looks further ahead at speed: 20 units per second adds 6 to the reach.
    float reach = settings_.wall_look + std::abs(car.forward_speed()) * 0.3f;
    // Share of the reach that is free, from 0 to 1. Cars count as open road, so the player does
    // not steer away from the rivals it hunts.
    auto room = [&](float degrees) {
      auto hit =
          world->raycast(nose, Quat::axis_angle(g.up(), degrees) * g.forward(), reach, filter);
      if (!hit) return 1.0f;
      GameObject* o = hit->object.get();
      if (o && o->get_component<CarController>()) return 1.0f;
      return hit->distance / reach;
    };
    float ahead = room(0);
    if (ahead < 1) {
      seen.wall_ahead = true;
      seen.wall_side = room(35) >= room(-35) ? 1.0f : -1.0f;
    }
  }

  // The train's warning on screen and the car near the rails it shows.
  bool warned = false;
  for (const TrainRecord& t : MatchEvents::of(engine_).published().trains)
    if (t.phase != TrainPhase::Gone) warned = true;
  // Renewed on each look while a train is about, so the rails stay dangerous for a while after the
  // last one is gone.
  if (warned) train_warned_until_ = now + kTrainWarningSeconds + 3;
  if (now < train_warned_until_) {
    for (const HazardLane& lane : VehicleKit::of(engine_).hazard_lanes()) {
      std::optional<HazardLane::Across> at = lane.across(g.position());
      if (!at) continue;
      const Vec3 side = at->side;
      const float lateral = at->sideways;
      if (std::abs(lateral) < lane.half_width + settings_.rail_margin) {
        seen.on_rails = true;
        float away = lateral >= 0 ? 1.0f : -1.0f;
        // Shifts the car's own position toward the side it is already on. With half_width 2,
        // rail_margin 3 and lateral 1, the shift is 2 + 3 + 8 - 1 = 12. If lanes overlap, the last
        // match wins.
        seen.off_rails =
            g.position() +
            side * (away * (lane.half_width + settings_.rail_margin + 8 - std::abs(lateral)));
      }
    }
  }
  return seen;
}

DriverInput ScreenPlayer::act(const CarController& car, const Look& seen, float dt) {
  const GameObject& g = car.game_object();
  const double now = engine_.time().time;
  DriverInput in;
  // Backing out runs its full time before anything else is considered, rails included.
  if (reverse_left_ > 0) {
    reverse_left_ -= dt;
    mode_ = Mode::Reversing;
    in.throttle = -1;
    in.steer = reverse_steer_;
    return in;
  }
  in.throttle = 1;
  float error = 0;
  if (seen.on_rails) {
    mode_ = Mode::Evading;
    error = heading_error(g, seen.off_rails);
  } else if (seen.has_goal) {
    // The mode comes from the rivals present now, while the goal may come from an older look;
    // firing depends on this mode.
    mode_ = engine_.find_with_tag_first(kRivalTag) ? Mode::Hunting : Mode::Seeking;
    error = heading_error(g, seen.goal);
  } else {
    mode_ = Mode::Idle;
  }
  // With full_lock_degrees 30 and steer_share_ 0.8, an error of 15 degrees steers 0.4.
  in.steer = std::clamp(error / settings_.full_lock_degrees * steer_share_, -1.0f, 1.0f);
  // Close to the goal the wall is ignored, or the car would veer away from what it is trying to
  // reach.
  if (seen.wall_ahead && !(seen.has_goal && distance(seen.goal, g.position()) < 8))
    in.steer = std::clamp(in.steer + seen.wall_side * 0.9f, -1.0f, 1.0f);

  // The car will not go: against a wall or a car; after a while, back out.
  if (std::abs(car.forward_speed()) < settings_.stuck_speed)
    stuck_for_ += dt;
  else
    stuck_for_ = 0;
  if (stuck_for_ > settings_.stuck_seconds) {
    stuck_for_ = 0;
    reverse_left_ = settings_.reverse_seconds;
    // Opposite lock in reverse swings the nose toward the side the car was trying to turn to.
    reverse_steer_ = in.steer > 0 ? -1.0f : 1.0f;
    // Measured from the previous reversal, so reversals at 0, 10 and 20 seconds count as three in
    // a row; a longer gap starts again at 1.
    recent_reversals_ = now - last_reversal_ < kReversalWindow ? recent_reversals_ + 1 : 1;
    last_reversal_ = now;
    in.throttle = -1;
    in.steer = reverse_steer_;
  }
  return in;
}

DriverInput ScreenPlayer::read() {
  CarController* car = VehicleKit::of(engine_).active_player_vehicle().get();
  if (!car || !live(&car->game_object()) || !car->controllable) {
    mode_ = Mode::Idle;
    // Old looks and timers belong to the car as it was; keeping them would make the player react
    // to them once it has control again.
    looks_.clear();
    stuck_for_ = reverse_left_ = lying_for_ = 0;
    fire_was_ = switch_was_ = rescue_was_ = false;
    return {};
  }
  const double now = engine_.time().time;
  const float dt = engine_.time().delta;
  if (now >= next_steer_draw_) {
    // The order of these draws is part of what a seed reproduces; moving or adding one changes
    // every later value.
    next_steer_draw_ = now + random_.range(1.0f, 2.0f);
    steer_share_ = random_.range(settings_.steer_share_low, settings_.steer_share_high);
    reaction_ = random_.range(settings_.reaction_low, settings_.reaction_high);
  }
  looks_.push_back(look(*car));
  while (looks_.size() > 1 && looks_.front().time < now - kLooksKept) looks_.pop_front();
  // Acting on the newest look old enough to have been taken in; before the first, on nothing.
  static const Look kNothingYet;
  // An empty look has no goal, wall or rails, so act() drives straight ahead at full throttle.
  const Look* seen = &kNothingYet;
  for (const Look& l : looks_)
    if (l.time <= now - reaction_) seen = &l;
  // Must come before the fire decision, which reads the mode_ set here.
  DriverInput in = act(*car, *seen, dt);

  WeaponController* weapons = VehicleKit::of(engine_).player_weapons();
  const Launcher* launcher = weapons ? weapons->current() : nullptr;
  bool loaded = launcher && (launcher->infinite_ammo || launcher->ammo > 0);
  bool fire = seen->rival_ahead && loaded && mode_ == Mode::Hunting;
  in.fire = fire && !fire_was_;
  // Stores the press, not the wish to fire, so a target held for four frames gives presses on the
  // first and third. Switching and rescue pulse the same way.
  fire_was_ = in.fire;
  if (in.fire) ++shots_;
  bool told_to_switch = MatchEvents::of(engine_).hint() == HowToHints::kRocketsOut;
  in.switch_weapon = told_to_switch && !switch_was_;
  switch_was_ = in.switch_weapon;

  // On its roof or side, or stuck again and again: the rescue.
  lying_for_ = car->game_object().up().y < kUprightY ? lying_for_ + dt : 0;
  bool want_rescue = lying_for_ > kLyingSeconds || recent_reversals_ >= kReversalsBeforeRescue;
  in.rescue = want_rescue && !rescue_was_;
  rescue_was_ = in.rescue;
  if (in.rescue) {
    // Clears what led to the rescue, so the next one needs fresh cause and the car does not go on
    // backing out afterwards.
    recent_reversals_ = 0;
    lying_for_ = 0;
    reverse_left_ = 0;
  }
  return in;
}

}  // namespace rr::scenario

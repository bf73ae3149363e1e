#include "platform/vehicle/ai_driver.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/vehicle/vehicle_kit.hpp"

namespace rr {

namespace {

constexpr float kFullLockAngle = 25;  // degrees off the goal that ask for full steering
constexpr float kFeelerAngle = 28;    // side feelers, degrees off the nose
constexpr float kStuckSpeed = 1.2f;   // slower than this while trying to move is stuck
constexpr float kStuckSeconds = 1.0f;
constexpr float kReverseSeconds = 1.1f;
constexpr float kRetargetSeconds = 1.0f;
constexpr float kLaneLookAhead = 70;  // how far ahead of a mover its lane is dangerous
constexpr float kLaneMargin = 2.5f;   // kept clear beyond the lane's half width
constexpr float kEscapeDistance = 9;  // how far beside the lane to flee

float yaw_to(const GameObject& g, const Vec3& point) {
  Vec3 local = g.rotation().inverse() * (point - g.position());
  return std::atan2(local.x, local.z) * kRadToDeg;
}

uint64_t seed_from(const Vec3& p, const Quat& q) {
  float parts[7] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
  uint64_t h = 1469598103934665603ull;
  for (float f : parts) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    h = (h ^ bits) * 1099511628211ull;
  }
  return h;
}

}  // namespace

void AiDriver::describe(TypeBuilder<AiDriver>& t) {
  t.field("target_tag", &AiDriver::target_tag)
      .field("aggression", &AiDriver::aggression)
      .field("top_speed", &AiDriver::top_speed)
      .field("back_off_seconds", &AiDriver::back_off_seconds)
      .field("think_interval", &AiDriver::think_interval)
      .field("brawl_tag", &AiDriver::brawl_tag)
      .field("brawl", &AiDriver::brawl)
      .property("state", [](AiDriver& a) { return Value{static_cast<int32_t>(a.state())}; });
}

void AiDriver::awake() {
  if (auto* car = get_component<CarController>()) {
    if (aggression < 0) aggression = car->settings.ai_aggression;
    if (top_speed < 0) top_speed = car->settings.ai_top_speed;
    if (back_off_seconds < 0) back_off_seconds = car->settings.ai_back_off_seconds;
    if (think_interval < 0) think_interval = car->settings.ai_reaction_seconds;
    if (brawl < 0) brawl = car->settings.ai_brawl;
  }
  aggression = std::clamp(aggression < 0 ? 0.5f : aggression, 0.0f, 1.0f);
  if (!(top_speed > 0)) top_speed = 20;
  if (!(think_interval > 0)) think_interval = 0.1f;
  random_.seed(seed_from(game_object().position(), game_object().rotation()));
  wander_phase_ = random_.range(0.0f, 2 * kPi);
  evade_side_ = random_.value() < 0.5f ? -1.0f : 1.0f;
  // Spread the looks of many drivers over different steps.
  think_timer_ = random_.range(0.0f, think_interval);
  brawler_ = brawl > 0 && random_.value() < brawl;
}

void AiDriver::on_collision_enter(const Collision& collision) {
  if (!target_ || !(collision.other == target_)) return;
  // A hit: back off and line up another run; timid drivers back off longer.
  state_ = State::Reversing;
  reverse_seconds_ = back_off_seconds >= 0 ? back_off_seconds : 0.5f + 0.7f * (1 - aggression);
  reverse_steer_ = random_.value() < 0.5f ? -0.6f : 0.6f;
}

bool AiDriver::find_threat(CarController& car, Vec3& escape) const {
  const GameObject& g = car.game_object();
  Vec3 pos = g.position();
  for (const HazardLane& lane : car.kit_->hazard_lanes()) {
    GameObject* mover = lane.mover.get();
    if (!mover || !mover->active_in_hierarchy()) continue;
    Vec3 d = mover->forward();
    d.y = 0;
    if (d.length_squared() < 1e-6f) continue;
    d = d.normalized();
    Vec3 side = cross(Vec3::up(), d);
    Vec3 rel = pos - mover->position();
    float along = dot(rel, d);
    float lateral = dot(rel, side);
    if (along < -4 || along > kLaneLookAhead) continue;
    if (std::abs(lateral) > lane.half_width + kLaneMargin) continue;
    float flee = std::abs(lateral) > 0.5f ? (lateral > 0 ? 1.0f : -1.0f) : evade_side_;
    escape =
        mover->position() + d * (along + 4) + side * (flee * (lane.half_width + kEscapeDistance));
    return true;
  }
  return false;
}

void AiDriver::sense(CarController& car) {
  GameObject& g = car.game_object();
  PhysicsWorld& world = *car.world_;
  QueryFilter filter;
  filter.ignore = g.ref();
  float reach = 5 + std::abs(car.forward_speed()) * 0.7f;
  Vec3 nose = g.transform_point({0, 0, car.settings.chassis_size.z * 0.5f});
  auto probe = [&](float degrees) {
    Vec3 dir = Quat::axis_angle(g.up(), degrees) * g.forward();
    auto hit = world.raycast(nose, dir, reach, filter);
    // The quarry is no obstacle: driving into it is the point.
    if (!hit || (target_ && hit->object == target_)) return 1.0f;
    return hit->distance / reach;
  };
  float ahead = probe(0), left = probe(-kFeelerAngle), right = probe(kFeelerAngle);
  path_blocked_ = ahead < 0.6f;
  // Turn toward the freer side, harder the closer the wall.
  float push = (1 - std::min({ahead, left, right}));
  float toward = right > left ? 1.0f : -1.0f;
  if (std::abs(right - left) < 0.05f && ahead < 1) toward = evade_side_;
  avoid_steer_ = push > 0 ? toward * std::min(1.0f, push * 1.6f) : 0;
}

ObjectRef AiDriver::nearest_car() const {
  const GameObject& self = game_object();
  ObjectRef best;
  float best_distance = 0;
  for (const std::string* tag : {&target_tag, &brawl_tag}) {
    for (ObjectRef candidate : engine().find_with_tag(*tag)) {
      GameObject* g = candidate.get();
      if (!g || g == &self || g->pending_removal() || !g->active_in_hierarchy() ||
          !g->get_component<CarController>())
        continue;
      float d = distance(g->position(), self.position());
      if (!best || d < best_distance) {
        best = candidate;
        best_distance = d;
      }
    }
  }
  return best;
}

void AiDriver::think(CarController& car) {
  GameObject& g = car.game_object();
  retarget_timer_ -= think_interval;
  GameObject* t = target_.get();
  bool lost = !t || t->pending_removal() || !t->active_in_hierarchy() ||
              (t->tag != target_tag && !(brawler_ && t->tag == brawl_tag));
  if ((lost || brawler_) && retarget_timer_ <= 0) {
    retarget_timer_ = kRetargetSeconds;
    target_ = brawler_ ? nearest_car() : engine().find_with_tag_first(target_tag);
    t = target_.get();
  }

  sense(car);

  Vec3 escape;
  if (state_ != State::Reversing && find_threat(car, escape)) {
    state_ = State::Evading;
    goal_ = escape;
    committed_ = false;
    return;
  }
  if (state_ == State::Evading) state_ = State::Hunting;
  if (state_ == State::Reversing) return;

  if (t && t->active_in_hierarchy()) {
    // Aim where the quarry will be; aggressive drivers lead it further.
    Vec3 to = t->position() - g.position();
    float distance = to.length();
    Vec3 their_velocity;
    if (auto* other = t->get_component<CarController>())
      their_velocity = other->velocity_before_step();
    float closing = std::max(5.0f, car.speed());
    float lead = std::min(distance / closing, 1.5f) * (0.3f + 0.7f * aggression);
    goal_ = t->position() + their_velocity * lead;
    committed_ = distance < 8 + 22 * aggression && std::abs(yaw_to(g, goal_)) < 25;
  } else {
    // Nobody to hunt: cruise in wide loops.
    Vec3 centre = g.position();
    float a = wander_phase_ + clock_ * 0.25f;
    goal_ = centre + Vec3{std::sin(a), 0, std::cos(a)} * 25;
    committed_ = false;
  }
}

void AiDriver::fixed_step(CarController& car, float dt) {
  clock_ += dt;
  think_timer_ -= dt;
  if (think_timer_ <= 0) {
    think_timer_ += think_interval;
    think(car);
  }
  GameObject& g = car.game_object();
  DriverInput in;
  float fwd = car.forward_speed();

  if (state_ == State::Reversing) {
    reverse_seconds_ -= dt;
    in.throttle = -1;
    in.steer = reverse_steer_;
    if (reverse_seconds_ <= 0) {
      state_ = State::Hunting;
      stuck_seconds_ = 0;
    }
    car.set_input(in);
    return;
  }

  float angle = yaw_to(g, goal_);
  float steer = std::clamp(angle / kFullLockAngle, -1.0f, 1.0f);
  if (!committed_) steer = std::clamp(steer + avoid_steer_, -1.0f, 1.0f);
  in.steer = steer;

  // The sharper the turn ahead, the slower: a tight circle beats a wide one at speed. Aggressive
  // drivers keep more speed into turns and commit to a ram at full speed.
  float turn = std::min(std::abs(angle) / 110.0f, 1.0f);
  float wanted = top_speed * std::max(1 - turn, 0.3f + 0.15f * aggression);
  if (path_blocked_ && !committed_) wanted = std::min(wanted, 0.5f * top_speed);
  if (committed_) wanted = top_speed;
  float throttle = fwd < wanted ? 1.0f : 0.0f;
  if (fwd > wanted + 3) in.brake = std::min(1.0f, (fwd - wanted) / 8);
  in.throttle = throttle;

  // Trying to go but not moving: stuck against something; back out.
  if (throttle > 0.3f && std::abs(fwd) < kStuckSpeed)
    stuck_seconds_ += dt;
  else
    stuck_seconds_ = 0;
  if (stuck_seconds_ > kStuckSeconds) {
    state_ = State::Reversing;
    reverse_seconds_ = kReverseSeconds;
    // Wheels turned the other way swing the nose toward the goal while backing.
    reverse_steer_ = angle > 0 ? -1.0f : 1.0f;
    stuck_seconds_ = 0;
  }
  car.set_input(in);
}

}  // namespace rr

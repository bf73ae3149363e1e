#include "platform/vehicle/car_controller.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/log.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/vehicle/ai_driver.hpp"
#include "platform/vehicle/vehicle_kit.hpp"

namespace rr {

namespace {

constexpr float kGravity = 9.81f;
// Share of a wheel's sideways slip its tyre cancels in one step: below 1 keeps the four tyres,
// which all act on one body, from over-correcting each other.
constexpr float kLateralStiffness = 0.55f;
// Tyre forces act this far up from the contact toward the centre of mass, which keeps the
// arcade cars from rolling over in every hard turn.
constexpr float kForceLift = 0.65f;
// Upright enough to drive: the body's up against the world's.
constexpr float kUprightDot = 0.25f;
// Below this speed a car on its side or roof counts as stranded.
constexpr float kStrandedSpeed = 3.0f;
// A car whose control is off coasts down this much harder than rolling alone.
constexpr float kUncontrolledBrake = 0.12f;

float clamp1(float v) {
  return std::clamp(v, -1.0f, 1.0f);
}

}  // namespace

void CarController::describe(TypeBuilder<CarController>& t) {
  t.op("SetControllable", &CarController::SetControllable)
      .op("SetEngineRunning", &CarController::SetEngineRunning)
      .field("controllable", &CarController::controllable)
      .field("engine_running", &CarController::engine_running)
      .property("speed", [](CarController& c) { return Value{c.speed()}; })
      .property("wheels_on_ground", [](CarController& c) { return Value{c.wheels_on_ground()}; });
}

RigidBody* CarController::body() const {
  return game_object().get_component<RigidBody>();
}

float CarController::speed() const {
  RigidBody* b = body();
  return b ? b->speed() : 0.0f;
}

float CarController::forward_speed() const {
  RigidBody* b = body();
  return b ? dot(b->velocity(), game_object().forward()) : 0.0f;
}

int CarController::wheels_on_ground() const {
  return static_cast<int>(
      std::count_if(wheels_.begin(), wheels_.end(), [](const Wheel& w) { return w.grounded; }));
}

const CarController::WheelContact& CarController::wheel_contact(int i) const {
  static const WheelContact kNone;
  return i >= 0 && i < 4 ? contacts_[static_cast<size_t>(i)] : kNone;
}

bool CarController::upside_down() const {
  return game_object().up().y < kUprightDot;
}

Vec3 CarController::mount(int i) const {
  float x = settings.wheel_track * 0.5f * (i % 2 == 0 ? -1.0f : 1.0f);
  float z = settings.wheel_base * 0.5f * (i < 2 ? 1.0f : -1.0f);
  float y = -settings.chassis_size.y * 0.5f + 0.15f;
  return {x, y, z};
}

void CarController::awake() {
  if (std::string fault = validate(settings); !fault.empty()) {
    Log::info("CarController on \"" + game_object().name + "\": " + fault);
    settings = CarSettings{};
    if (RigidBody* b = body()) {
      b->mass = settings.mass;
      b->center_of_mass = {0, settings.center_of_mass_height, 0};
    }
  }
}

void CarController::on_enable() {
  world_ = &PhysicsWorld::of(engine());
  kit_ = &VehicleKit::of(engine());
  Ref<CarController> self = ref<CarController>();
  hook_ = world_->add_step_hook([self](float dt) {
    if (CarController* c = self.get()) c->fixed_step(dt);
  });
  kit_->add_car(self);
  if (AiDriver* ai = get_component<AiDriver>()) driver_ = ai->ref<AiDriver>();
}

void CarController::on_disable() {
  if (world_) world_->remove_step_hook(hook_);
  hook_ = 0;
  if (kit_) kit_->remove_car(ref<CarController>());
  world_ = nullptr;
  kit_ = nullptr;
}

void CarController::fixed_step(float dt) {
  RigidBody* b = body();
  if (!b || !is_active_and_enabled()) return;
  velocity_before_step_ = b->velocity();

  // Who drives: an AI driver, the player's input source, or whatever set_input left.
  VehicleKit& kit = *kit_;
  AiDriver* ai = driver_.get();
  if (!ai && (ai = get_component<AiDriver>())) driver_ = ai->ref<AiDriver>();
  if (ai && ai->is_active_and_enabled()) {
    ai->fixed_step(*this, dt);
  } else if (kit.active_player_vehicle().get() == this && kit.input_source()) {
    input_ = kit.player_input();
  }
  DriverInput in = controllable ? input_ : DriverInput{};
  in.throttle = clamp1(in.throttle);
  in.steer = clamp1(in.steer);
  in.brake = std::clamp(in.brake, 0.0f, 1.0f);
  if (!engine_running) in.throttle = 0;
  if (!controllable) in.brake = kUncontrolledBrake;

  sense_wheels();
  apply_suspension(*b);
  apply_tyres(*b, in, dt);

  // Downforce grows with speed; only on the ground, or jumps would end early.
  if (wheels_on_ground() > 0) {
    float share = std::min(speed() / std::max(settings.top_speed, 1.0f), 1.5f);
    b->add_force(-game_object().up() * (settings.downforce * share), ForceMode::Acceleration);
  }
  recover_flip(*b, dt);
}

void CarController::sense_wheels() {
  GameObject& g = game_object();
  const Vec3 pos = g.position();
  const Quat rot = g.rotation();
  const Vec3 down = rot * -Vec3::up();
  QueryFilter filter;
  filter.ignore = g.ref();
  float reach = settings.suspension_travel + settings.wheel_radius;
  Vec3 from[4];
  for (int i = 0; i < 4; ++i) from[i] = pos + rot * mount(i);
  std::optional<RaycastHit> hits[4];
  world_->raycast_many(from, 4, down, reach, filter, hits);
  for (int i = 0; i < 4; ++i) {
    Wheel& w = wheels_[i];
    WheelContact& c = contacts_[i];
    const std::optional<RaycastHit>& hit = hits[i];
    w.grounded = hit.has_value();
    c.grounded = w.grounded;
    c.slip = 0;
    w.surface = SurfaceGrip{};
    c.surface.clear();
    if (hit) {
      if (GameObject* ground = hit->collider.get())
        if (auto* s = ground->get_component<GroundSurface>()) {
          w.surface = s->grip;
          c.surface = s->name;
        }
      c.point = hit->point;
      float length = std::max(0.0f, hit->distance - settings.wheel_radius);
      w.compression = 1.0f - length / settings.suspension_travel;
      w.contact = hit->point;
      w.normal = hit->normal;
      w.center = from[i] + down * length;
    } else {
      w.compression = 0;
      w.center = from[i] + down * settings.suspension_travel;
    }
  }
}

void CarController::apply_suspension(RigidBody& body) {
  GameObject& g = game_object();
  Vec3 up = g.up();
  const float corner_mass = settings.mass * 0.25f;
  const float omega = 2 * kPi * settings.suspension_frequency;
  const float k = corner_mass * omega * omega;
  const float c = 2 * settings.suspension_damping * std::sqrt(k * corner_mass);
  for (Wheel& w : wheels_) {
    w.load = 0;
    if (!w.grounded) continue;
    float x = w.compression * settings.suspension_travel;
    float v = dot(body.point_velocity(w.contact), up);
    float f = k * x - c * v;
    // Bottoming out: a stiff stop keeps the body off the ground.
    if (w.compression > 0.95f) f += k * 4 * (w.compression - 0.95f) * settings.suspension_travel;
    w.load = std::max(0.0f, f);
    body.add_force_at_position(up * w.load, w.contact);
  }
  // Anti-roll bars: the compressed side of an axle pushes up, the extended side down.
  const float bar = settings.anti_roll * k * settings.suspension_travel;
  for (int axle = 0; axle < 2; ++axle) {
    Wheel& l = wheels_[axle * 2];
    Wheel& r = wheels_[axle * 2 + 1];
    float f = (l.compression - r.compression) * bar;
    if (l.grounded) body.add_force_at_position(up * f, l.contact);
    if (r.grounded) body.add_force_at_position(up * -f, r.contact);
  }
}

void CarController::apply_tyres(RigidBody& body, const DriverInput& in, float dt) {
  GameObject& g = game_object();
  const Vec3 up = g.up();
  const Vec3 heading = g.forward();
  const float fwd_speed = dot(body.velocity(), heading);

  // Steering narrows with speed and turns at a limited rate.
  float t = std::clamp(std::abs(fwd_speed) / std::max(settings.top_speed, 1.0f), 0.0f, 1.0f);
  float lock =
      settings.max_steer_angle + (settings.top_speed_steer_angle - settings.max_steer_angle) * t;
  float target = in.steer * lock;
  // Mud weighs on the front wheels: they turn as fast as the ground under them lets.
  float steer_ease = 0;
  int front = 0;
  for (int i = 0; i < 2; ++i)
    if (wheels_[i].grounded) steer_ease += wheels_[i].surface.steer, ++front;
  steer_ease = front > 0 ? steer_ease / static_cast<float>(front) : 1.0f;
  float rate = settings.steer_speed * settings.max_steer_angle * steer_ease * dt;
  steer_angle_ += std::clamp(target - steer_angle_, -rate, rate);

  // Drive force for the whole car; reversing throttle brakes first while rolling forward.
  float drive = 0, brake = in.brake;
  if (in.throttle > 0) {
    if (fwd_speed < settings.top_speed) drive = in.throttle * settings.engine_force;
  } else if (in.throttle < 0) {
    if (fwd_speed > 1.0f)
      brake = std::max(brake, -in.throttle);
    else if (-fwd_speed < settings.reverse_top_speed)
      drive = in.throttle * settings.reverse_force;
  }
  int driven = settings.all_wheel_drive ? 4 : 2;

  const float corner_mass = settings.mass * 0.25f;
  const float grip_load_floor = corner_mass * kGravity * 0.25f;
  Vec3 com = g.transform_point(body.center_of_mass);
  for (int i = 0; i < 4; ++i) {
    Wheel& w = wheels_[i];
    if (!w.grounded) continue;
    Vec3 n = w.normal;
    Vec3 dir = i < 2 ? Quat::axis_angle(up, steer_angle_) * heading : heading;
    Vec3 f = (dir - n * dot(dir, n)).normalized();
    Vec3 side = cross(n, f);
    Vec3 v = body.point_velocity(w.contact);
    float v_long = dot(v, f);
    float v_lat = dot(v, side);
    float load = std::max(w.load, grip_load_floor);
    const SurfaceGrip& ground = w.surface;
    float max_grip = settings.grip * ground.grip * load;

    // Sideways: cancel part of the slip, up to the tyre's grip; past it the tyre slides.
    float lat = -v_lat * kLateralStiffness * corner_mass / dt;
    bool sliding = std::abs(lat) > max_grip;
    if (sliding) lat = std::copysign(max_grip * settings.slide_grip * ground.slide, lat);

    // Along the wheel: engine, brakes, rolling resistance, limited by what the tyre holds.
    bool is_driven = settings.all_wheel_drive || (settings.rear_drive ? i >= 2 : i < 2);
    float lon = is_driven ? drive / driven : 0.0f;
    float stop = std::abs(v_long) * corner_mass / dt;  // never push it backwards
    float braking = brake * settings.brake_force * ground.brake * 0.25f;
    if (drive == 0) braking += settings.rolling_resistance * corner_mass;
    float wanted = lon - std::copysign(std::min(braking, stop), v_long);
    lon = std::clamp(wanted, -max_grip, max_grip);
    // Mud and slush hold the wheel back whatever the tyre grips.
    lon -= std::copysign(std::min(std::abs(v_long) * ground.drag * corner_mass, stop), v_long);
    // A tyre past its grip either way slides over the ground (skid marks, spray).
    if (sliding) contacts_[i].slip = std::abs(v_lat);
    if (std::abs(wanted) > max_grip && brake > 0)
      contacts_[i].slip = std::max(contacts_[i].slip, std::abs(v_long));

    Vec3 at = w.contact + (com - w.contact) * kForceLift;
    body.add_force_at_position(side * lat + f * lon, at);
  }
}

void CarController::recover_flip(RigidBody& body, float dt) {
  if (!upside_down() || speed() > kStrandedSpeed) {
    upside_down_seconds_ = 0;
    return;
  }
  upside_down_seconds_ += dt;
  if (upside_down_seconds_ < settings.flip_recovery_seconds) return;
  upside_down_seconds_ = 0;
  GameObject& g = game_object();
  Vec3 heading = g.forward();
  heading.y = 0;
  if (heading.length_squared() < 1e-4f) {
    heading = -g.up();  // nose down or up: the roof shows the way it was going
    heading.y = 0;
  }
  if (heading.length_squared() < 1e-4f) heading = Vec3::forward();
  g.set_position_and_rotation(g.position() + Vec3{0, settings.chassis_size.y + 0.8f, 0},
                              Quat::look_rotation(heading.normalized()));
  body.set_velocity({});
  body.set_angular_velocity({});
}

void CarController::on_collision_enter(const Collision& collision) {
  VehicleKit& kit = kit_ ? *kit_ : VehicleKit::of(engine());
  if (!kit.collision_handler()) return;
  CarCollision facts;
  facts.car = ref<CarController>();
  facts.car_object = game_object().ref();
  facts.other = collision.other;
  facts.other_tag = collision.other_tag;
  facts.other_layer = collision.other_layer;
  facts.contact_count = collision.contact_count();
  facts.relative_speed = collision.relative_velocity.length();
  facts.own_speed = speed_before_step();
  if (GameObject* o = collision.other.get()) {
    if (auto* other_car = o->get_component<CarController>()) {
      facts.other_is_car = true;
      facts.other_speed = other_car->speed_before_step();
    } else if (o->get_component<RigidBody>()) {
      facts.other_speed = (velocity_before_step_ + collision.relative_velocity).length();
    }
  }
  AiDriver* ai = get_component<AiDriver>();
  facts.ai_driven = ai && ai->is_active_and_enabled();
  facts.min_collision_force = settings.min_collision_force;
  facts.damage_enabled = settings.damage_enabled;
  facts.damage_layers = settings.damage_layers;
  kit.collision_handler()(facts);
}

}  // namespace rr

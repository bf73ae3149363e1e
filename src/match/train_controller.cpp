/*
 * Moves the train forward each frame, then works out how far it is from the arena and posts an
 * event when a phase begins or ends. warned_ and crossing_ hold the previous frame's result, so a
 * phase is told on the change and not on every frame. Sound runs apart from this, as a routine
 * begun in start. Contacts come in through on_collision_enter and end in the two-argument hit_car.
 */
#include "match/train_controller.hpp"

#include <cmath>

#include "events/match_events.hpp"
#include "match/arena_plan_reader.hpp"
#include "match/health_player.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/rigid_body.hpp"
#include "progress/object_tags.hpp"

namespace rr {

namespace {
constexpr const char* kSoundCycle = "SoundCycle";
constexpr float kEngineBeforeHorn = 5.0f;
constexpr float kHornLength = 1.0f;
constexpr float kEngineAfterHorn = 18.0f;
constexpr float kAlternativeHornDelay = 5.0f;
constexpr float kAlternativeEngineDelay = 2.0f;
constexpr float kTrainFront = 8;    // how far the engine's nose is ahead of the train's origin
constexpr float kTrainLength = 60;  // the whole consist behind it

bool is_car(const GameObject& g) {
  return g.tag == kRivalTag || g.tag == kPlayerTag;
}
}  // namespace

void TrainController::describe(TypeBuilder<TrainController>& t) {
  // These names must stay equal to the strings that PlayEngineSound and Do_Horn pass to invoke.
  t.op("PlayEngineSound", &TrainController::PlayEngineSound)
      .op("Do_Horn", &TrainController::Do_Horn);
  t.field("Horn", &TrainController::Horn)
      .field("EngineSound", &TrainController::EngineSound)
      .field("source", &TrainController::source);
  t.routine(kSoundCycle, &TrainController::SoundCycle);
}

void TrainController::start() {
  // With no AudioSource on this object, a source already set through the described field stays in
  // use.
  if (AudioSource* s = get_component<AudioSource>()) source = s->ref<AudioSource>();
  start_routine(kSoundCycle);
}

void TrainController::play(const std::string& clip, bool loop) {
  AudioSource* s = source.get();
  // Without a source the train is silent, but the cycle's waits still run.
  if (!s) return;
  s->clip = clip;
  s->loop = loop;
  s->play();
}

Routine TrainController::SoundCycle() {
  for (;;) {
    play(EngineSound, true);
    co_await WaitSeconds{kEngineBeforeHorn};
    play(Horn, false);
    co_await WaitSeconds{kHornLength};
    play(EngineSound, true);
    co_await WaitSeconds{kEngineAfterHorn};
  }
}

void TrainController::PlayEngineSound() {
  play(EngineSound, true);
  invoke("Do_Horn", kAlternativeHornDelay);
}

void TrainController::Do_Horn() {
  play(Horn, false);
  invoke("PlayEngineSound", kAlternativeEngineDelay);
}

void TrainController::update() {
  GameObject& self = game_object();
  self.set_position(self.position() + self.forward() * (kSpeed * engine().time().delta));
  tell_approach();
}

std::optional<TrainApproach> TrainController::approach() {
  // The bounds are read once and kept, so a later change of the arena is not noticed here.
  if (!arena_) arena_ = read_arena_plan(engine()).bounds;
  const ArenaBounds& b = *arena_;
  GameObject& g = game_object();
  Vec3 f = g.forward();
  f.y = 0;
  // A near-vertical heading leaves almost no level part, and normalizing that would divide by
  // about zero.
  if (f.length_squared() < 1e-6f) return std::nullopt;
  f = f.normalized();
  TrainApproach a{g.position(), f, 0, false};
  // Along its heading: how far the arena's middle is, and how far it reaches either side.
  Vec3 to_mid = Vec3{b.cx(), 0, b.cz()} - Vec3{a.position.x, 0, a.position.z};
  float along = to_mid.x * f.x + to_mid.z * f.z;
  // Half the arena's extent measured along the heading: an 80 by 40 arena gives 40 for a train
  // running along x, and about 42 on the diagonal.
  float half =
      std::fabs(f.x) * (b.max_x - b.min_x) * 0.5f + std::fabs(f.z) * (b.max_z - b.min_z) * 0.5f;
  // With the middle 100 ahead and half = 40, the nose has 100 - 40 - 8 = 52 to go, about 1.7 s at
  // 30 units/s. The train then counts as inside from 48 before the middle until 100 past it, when
  // the tail clears the far edge. A sideways offset plays no part.
  float nose_to_edge = along - half - kTrainFront;
  bool inside = nose_to_edge <= 0 && along + half + kTrainLength >= 0;
  // A train that has left the arena behind will not reach it on this run.
  a.seconds_to_arena = nose_to_edge > 0 ? nose_to_edge / kSpeed : inside ? 0 : 1e9f;
  a.warning = inside || (nose_to_edge > 0 && a.seconds_to_arena <= kTrainWarningSeconds);
  return a;
}

void TrainController::tell_approach() {
  std::optional<TrainApproach> a = approach();
  bool warning = a && a->warning;
  bool crossing = a && a->warning && a->seconds_to_arena <= 0;
  // A train whose heading turns vertical while crossing has no approach, so its Gone carries 0
  // seconds.
  auto tell = [&](TrainPhase phase) {
    MatchEvents::of(engine()).next().trains.push_back(
        {object_ref(), phase, a ? a->seconds_to_arena : 0});
  };
  // The order matters for a train first seen inside the arena: it posts Warning and then Crossing
  // in the same frame.
  if (warning && !warned_) tell(TrainPhase::Warning);
  if (crossing && !crossing_) tell(TrainPhase::Crossing);
  if (!crossing && crossing_) tell(TrainPhase::Gone);
  warned_ = warning;
  crossing_ = crossing;
}

void TrainController::on_collision_enter(const Collision& collision) {
  GameObject* car = collision.other.get();
  if (!car) return;
  // The contact reports the car's velocity relative to the train, from before the step.
  const RigidBody* own = get_component<RigidBody>();
  // Adding the train's velocity back gives the car's own. A parked car hit at 30 reports -30 along
  // the heading, the sum is 0, and it takes no damage.
  const Vec3 train_velocity = own ? own->velocity() : game_object().forward() * kSpeed;
  hit_car(*car, (collision.relative_velocity + train_velocity).length());
}

void TrainController::hit_car(GameObject& car) {
  const RigidBody* body = car.get_component<RigidBody>();
  hit_car(car, body ? body->speed() : 0.0f);
}

void TrainController::hit_car(GameObject& car, float car_speed) {
  if (!is_car(car)) return;
  RigidBody* body = car.get_component<RigidBody>();
  // Exactly 4 units/s does no damage. The shove below applies at any speed, also to a car without
  // HealthPlayer.
  if (car_speed > kDamageSpeed)
    if (HealthPlayer* health = car.get_component<HealthPlayer>())
      health->take_hit(kDamage, HitKind::Train, object_ref());
  if (body) body->add_force(game_object().forward() * kShove, ForceMode::Acceleration);
}

}  // namespace rr

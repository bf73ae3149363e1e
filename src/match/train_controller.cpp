#include "match/train_controller.hpp"

#include "progress/object_tags.hpp"
#include "match/health_player.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/rigid_body.hpp"

namespace rr {

namespace {
constexpr const char* kSoundCycle = "SoundCycle";
constexpr float kEngineBeforeHorn = 5.0f;
constexpr float kHornLength = 1.0f;
constexpr float kEngineAfterHorn = 18.0f;
constexpr float kAlternativeHornDelay = 5.0f;
constexpr float kAlternativeEngineDelay = 2.0f;

bool is_car(const GameObject& g) {
  return g.tag == kRivalTag || g.tag == kPlayerTag;
}
}  // namespace

void TrainController::describe(TypeBuilder<TrainController>& t) {
  t.op("PlayEngineSound", &TrainController::PlayEngineSound)
      .op("Do_Horn", &TrainController::Do_Horn);
  t.field("Horn", &TrainController::Horn)
      .field("EngineSound", &TrainController::EngineSound)
      .field("source", &TrainController::source);
  t.routine(kSoundCycle, &TrainController::SoundCycle);
}

void TrainController::start() {
  if (AudioSource* s = get_component<AudioSource>()) source = s->ref<AudioSource>();
  start_routine(kSoundCycle);
}

void TrainController::play(const std::string& clip, bool loop) {
  AudioSource* s = source.get();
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
}

void TrainController::on_collision_enter(const Collision& collision) {
  GameObject* car = collision.other.get();
  if (!car) return;
  // The contact reports the car's velocity relative to the train, from before the step.
  const RigidBody* own = get_component<RigidBody>();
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
  if (car_speed > kDamageSpeed)
    if (HealthPlayer* health = car.get_component<HealthPlayer>()) health->ApplyDamagPlayer(kDamage);
  if (body) body->add_force(game_object().forward() * kShove, ForceMode::Acceleration);
}

}  // namespace rr

#include "match/train_controller.hpp"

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
  return g.tag == "Rival" || g.tag == "Player";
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
  if (GameObject* car = collision.other.get()) hit_car(*car);
}

void TrainController::hit_car(GameObject& car) {
  if (!is_car(car)) return;
  RigidBody* body = car.get_component<RigidBody>();
  const float speed = body ? body->speed() : 0.0f;
  if (speed > kDamageSpeed)
    if (HealthPlayer* health = car.get_component<HealthPlayer>()) health->ApplyDamagPlayer(kDamage);
  if (body) body->add_force(game_object().forward() * kShove, ForceMode::Acceleration);
}

}  // namespace rr

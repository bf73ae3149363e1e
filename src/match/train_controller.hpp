// The train: drives straight along its heading at 30 units/s, sounds its engine and horn in a
// 24-second cycle, and for every car it touches takes 10 health from one faster than 4 units/s
// and shoves it along the train's heading at 2000 units/s² whatever its mass.
#pragma once

#include <string>

#include "platform/engine/audio.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/contact.hpp"

namespace rr {

class TrainController : public ComponentOf<TrainController> {
 public:
  static constexpr const char* kTypeName = "TrainController";
  static void describe(TypeBuilder<TrainController>& t);

  static constexpr float kSpeed = 30.0f;
  static constexpr float kDamage = 10.0f;
  static constexpr float kDamageSpeed = 4.0f;  // cars above this speed take damage
  static constexpr float kShove = 2000.0f;     // units/s², whatever the mass

  std::string Horn;         // clip
  std::string EngineSound;  // clip
  Ref<AudioSource> source;  // looked up at start

  // An alternative sound loop that nothing in the match starts: engine, horn 5 s later, engine
  // again 2 s after that.
  void PlayEngineSound();
  void Do_Horn();

  Routine SoundCycle();

  void start() override;
  void update() override;
  void on_collision_enter(const Collision& collision) override;

  // The train's effect on one car it touched while the car moved at `car_speed` (its speed just
  // before the contact: by the time contacts are delivered the train has already pushed it).
  void hit_car(GameObject& car, float car_speed);
  // The same, with the car's present speed.
  void hit_car(GameObject& car);

 private:
  void play(const std::string& clip, bool loop);
};

}  // namespace rr

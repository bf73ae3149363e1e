// The train: drives straight along its heading at 30 units/s, sounds its engine and horn in a
// 24-second cycle, and for every car it touches takes 10 health from one faster than 4 units/s
// and shoves it along the train's heading at 2000 units/s² whatever its mass. It times its own
// approach to the arena and tells when its warning comes on (kTrainWarningSeconds before it
// reaches the arena's walls), when it enters the arena and when it has left it.
#pragma once

#include <optional>
#include <string>

#include "events/arena_plan.hpp"
#include "platform/engine/math.hpp"

#include "platform/engine/audio.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/contact.hpp"

namespace rr {

// Where a train is against the arena, on the ground.
struct TrainApproach {
  Vec3 position, forward;      // forward is level and of unit length
  float seconds_to_arena = 0;  // 0 while it is in the arena, huge once it has left it behind
  bool warning = false;        // it crosses within the warning time, or is crossing
};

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

  // Where the train is now; none while it points straight up or down.
  std::optional<TrainApproach> approach();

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
  void tell_approach();

  std::optional<ArenaBounds> arena_;  // read at the first approach
  bool warned_ = false, crossing_ = false;
};

}  // namespace rr

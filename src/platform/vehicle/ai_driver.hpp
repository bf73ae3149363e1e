// The AI driver of a "Rival" car: hunts the car tagged `target_tag` and rams it at speed, steers
// around walls and other cars, backs out when stuck, and clears the lanes of oncoming hazards.
// Deterministic: its only randomness is drawn from the engine's generator when it wakes.
#pragma once

#include <string>

#include "platform/engine/component.hpp"

namespace rr {

class CarController;

class AiDriver : public ComponentOf<AiDriver> {
 public:
  static constexpr const char* kTypeName = "AiDriver";
  static void describe(TypeBuilder<AiDriver>& t);

  enum class State { Hunting, Reversing, Evading };

  std::string target_tag = "Player";
  // Below 0: taken from the car's settings when the driver wakes.
  float aggression = -1;
  float top_speed = -1;
  // Seconds between looks around (ray casts); steering in between reuses the last look.
  float think_interval = 0.1f;

  State state() const { return state_; }
  ObjectRef target() const { return target_; }

  void awake() override;
  void on_enable() override;
  void on_disable() override;

  // One fixed step of driving (called by the physics world's step hook).
  void fixed_step(float dt);

 private:
  State state_ = State::Hunting;
  ObjectRef target_;
  int hook_ = 0;
  float think_timer_ = 0;
  float stuck_seconds_ = 0;
  float reverse_seconds_ = 0;
  float reverse_steer_ = 0;
  float avoid_steer_ = 0;
  float wander_phase_ = 0;
  float evade_side_ = 0;
};

}  // namespace rr

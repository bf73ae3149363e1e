// The AI driver of a "Rival" car: hunts the car tagged `target_tag` and rams it at speed, steers
// around walls and other cars, backs out when stuck, and clears the lanes of oncoming hazards.
// Deterministic: its own generator is seeded from where the car first stands (itself placed by the
// seeded shared generator), so it draws nothing from the shared sequence that the match's spawn
// steps rely on.
#pragma once

#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/random.hpp"

namespace rr {

class CarController;

class AiDriver : public ComponentOf<AiDriver> {
 public:
  static constexpr const char* kTypeName = "AiDriver";
  static void describe(TypeBuilder<AiDriver>& t);

  enum class State { Hunting, Reversing, Evading };

  std::string target_tag = "Player";
  // A brawler goes for the nearest car tagged `target_tag` or `brawl_tag` (itself aside), and
  // looks again every second; `brawl` is the chance that the driver is one, drawn when it wakes.
  // Below 0: from the car's settings.
  std::string brawl_tag = "Rival";
  float brawl = -1;
  // Below 0: taken from the car's settings when the driver wakes.
  float aggression = -1;
  float top_speed = -1;
  // Seconds it backs off after a ram; below 0 (after waking): from the aggression.
  float back_off_seconds = -1;
  // Seconds between looks around (ray casts and where the quarry is); steering in between
  // reuses the last look. Below 0: from the car's settings.
  float think_interval = -1;

  State state() const { return state_; }
  ObjectRef target() const { return target_; }

  void awake() override;
  void on_collision_enter(const Collision& collision) override;

  // One fixed step of driving: looks around now and then and sets the car's input (called by the
  // car's own step).
  void fixed_step(CarController& car, float dt);

 private:
  void think(CarController& car);
  bool find_threat(CarController& car, Vec3& escape) const;
  void sense(CarController& car);
  ObjectRef nearest_car() const;

  State state_ = State::Hunting;
  ObjectRef target_;
  Random random_;
  float think_timer_ = 0;
  float retarget_timer_ = 0;
  float stuck_seconds_ = 0;
  float reverse_seconds_ = 0;
  float reverse_steer_ = 0;
  float avoid_steer_ = 0;
  bool path_blocked_ = false;
  float clock_ = 0;
  float wander_phase_ = 0;
  float evade_side_ = 1;
  Vec3 goal_;
  bool committed_ = false;
  bool brawler_ = false;
};

}  // namespace rr

// The headless demo's driver of the player's car. It is an input source like the touch controls,
// read once a frame, and it drives as a player would: it hunts the nearest car tagged "Rival"
// and rams it at full speed, fires when a rival is straight ahead, fetches a missile pickup when
// the rockets run dry, breaks off and comes round again when a fight turns into circling, keeps
// off the train's lane while the train comes, backs out when stuck, and makes for the checkpoint
// while there is no rival to hunt. Everything it decides comes from the scene, so the same seed
// drives the same match. Main thread only.
#pragma once

#include <string>

#include "platform/engine/handles.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/random.hpp"
#include "platform/vehicle/driver_input.hpp"

namespace rr {
class CarController;
class Engine;
class GameObject;
}  // namespace rr

namespace rr::scenario {

struct AutopilotSettings {
  std::string quarry_tag = "Rival";
  std::string checkpoint_tag = "CHASEPOINT";  // the goal while no quarry is left
  std::string ammo_tag = "Missile";           // the pickup that reloads the rockets
  float full_lock_degrees = 25;               // heading error that asks for full steering
  // The car's turning circle grows with the square of its speed: radius = tightness * speed².
  float turn_tightness = 0.12f;
  float slowest_turn_speed = 5;
  float lead_seconds = 0.6f;     // at most this far ahead of a moving quarry
  float fire_range = 45;         // a rival nearer than this and
  float fire_half_width = 1.5f;  // this far off the line of the shot is a target
  float shot_speed = 70;         // the rockets' own speed, for leading the shot
  float stuck_speed = 1.5f;      // slower than this under throttle counts as stuck
  float stuck_seconds = 0.8f;
  float reverse_seconds = 1.2f;
  float stuck_again_seconds = 3;  // stuck this soon after backing out: back out further
  // Circling: the quarry this near and this far off the nose for this long means neither car
  // can turn onto the other; drive straight out for a while and come back head on.
  float circling_range = 30;
  float circling_degrees = 60;
  float circling_seconds = 2.5f;
  float break_off_seconds = 2.2f;
  float feeler_length = 9;  // rays that look for walls ahead, plus the speed's share
  // A train on its lane: how far its front and back reach from its origin along its heading,
  // how far beside the lane is safe, and how many seconds ahead it is worth a thought.
  float mover_front = 8;
  float mover_back = 46;
  float lane_margin = 2.5f;
  float lane_look_ahead_seconds = 4;
  float lane_wait_distance = 10;  // nearer the track than this, it waits for a train to pass
  float fallen_height = -3;       // a car below this has left the ground for good
  // A human's hands: a new decision only every so often (the last one is held in between),
  // steering that wanders by up to this much, a throttle never quite floored, and shots that
  // lead the target only by this share and are taken this far off the line (so some miss).
  float reaction_seconds = 0;
  float steer_noise = 0;
  float max_throttle = 1;
  float lead_share = 1;
  float aim_slack = 0;
  uint64_t noise_seed = 1;  // its own generator: the match's shared sequence is left alone

  // A new player: slow to react, unsteady on the wheel, no perfect aim.
  static AutopilotSettings novice(uint64_t seed = 1);
};

class DemoAutopilot : public InputSource {
 public:
  enum class Mode { Idle, Hunting, BreakingOff, Reloading, Seeking, Reversing, Evading, Waiting };

  explicit DemoAutopilot(Engine& engine, AutopilotSettings settings = {});

  DriverInput read() override;

  Mode mode() const { return mode_; }
  // What it is driving at (a rival, a pickup or the checkpoint); empty when it has no goal.
  ObjectRef goal_object() const { return goal_object_; }
  // How many fire presses it has made.
  int shots() const { return shots_; }

 private:
  enum class LaneDanger { None, Approaching, OnTrack };
  // Whether a train's lane is a danger, which train, and where to go when the car is on it.
  LaneDanger lane_danger(const CarController& car, Vec3& escape, ObjectRef& mover) const;
  ObjectRef nearest(const std::string& tag, const Vec3& from) const;
  bool rockets_dry() const;
  float wall_steer(const CarController& car) const;
  bool in_sights(const CarController& car) const;
  // Whether nothing but cars stands between the car and `goal`.
  bool clear_line(const CarController& car, const Vec3& goal) const;
  DriverInput drive_to(const CarController& car, const Vec3& goal, bool ramming) const;
  DriverInput hunt(const CarController& car, const GameObject& quarry, float dt);
  DriverInput start_reversing(float steer);
  // What the driver wants this frame, before the hands.
  DriverInput decide(CarController* car);
  // The novice's hands on the decision: held, wobbled, throttle capped.
  DriverInput hands(DriverInput in, float dt);

  Engine& engine_;
  AutopilotSettings settings_;
  Mode mode_ = Mode::Idle;
  ObjectRef goal_object_;
  float stuck_for_ = 0;
  float reverse_left_ = 0;
  float reverse_steer_ = 0;
  double last_reverse_end_ = -1e9;
  int reverse_streak_ = 0;
  float circling_for_ = 0;
  float break_off_left_ = 0;
  Vec3 break_off_goal_;
  ObjectRef waiting_for_;  // the train it waits beside the lane for
  bool fire_was_pressed_ = false;
  int shots_ = 0;
  Random noise_;
  float decision_age_ = 1e9f;
  DriverInput held_;
  float wobble_ = 0;
};

const char* autopilot_mode_name(DemoAutopilot::Mode mode);

}  // namespace rr::scenario

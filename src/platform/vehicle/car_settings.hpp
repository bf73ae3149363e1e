// The tuning of one car: how it drives, how it takes collisions and how its AI driver behaves.
// A plain record with defaults; validate() names the first field that is out of range.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/math.hpp"
#include "platform/physics/raycast_hit.hpp"

namespace rr {

struct CarSettings {
  // Driving.
  float mass = 1200;           // the chassis body's mass
  float engine_force = 12000;  // pushing force of all driven wheels at full throttle
  float reverse_force = 6000;  // the same when reversing
  float brake_force = 16000;   // braking force of all wheels at full brake
  float top_speed = 30;        // scene units per second, forward
  float reverse_top_speed = 10;
  float max_steer_angle = 34;        // degrees, at a standstill
  float top_speed_steer_angle = 10;  // degrees, at top speed (steering narrows with speed)
  float steer_speed = 5;             // how fast the wheels turn, full locks per second
  float grip = 1.3f;                 // tyre friction: sideways force per unit of wheel load
  float slide_grip = 0.75f;          // share of the grip left once a tyre slides (drifts)
  float anti_roll = 0.6f;            // 0..1, how much the anti-roll bars resist body roll
  float downforce = 2.0f;            // extra weight per unit of speed, keeps fast cars planted
  float rolling_resistance = 0.6f;   // deceleration when coasting, units per second squared

  // Chassis and wheels.
  Vec3 chassis_size = {1.9f, 0.9f, 4.2f};  // full extent of the body's box
  float center_of_mass_height = -0.45f;    // below the box centre, keeps the car upright
  float wheel_radius = 0.42f;
  float suspension_travel = 0.45f;    // rest length of the springs
  float suspension_frequency = 2.2f;  // Hz: spring stiffness relative to the mass it carries
  float suspension_damping = 0.45f;   // damping ratio
  float wheel_track = 1.7f;           // distance between left and right wheels
  float wheel_base = 2.7f;            // distance between front and rear axles
  bool rear_drive = true;             // false: front wheels drive
  bool all_wheel_drive = false;

  // Collision damage, read by the game's ramming rules.
  float min_collision_force = 5;  // relative and own speed must reach this for ram damage
  bool damage_enabled = true;
  uint32_t damage_layers = kAllLayers;  // layers of objects this car can damage

  // AI driver.
  float ai_aggression = 0.5f;  // 0..1: how early and how hard it commits to a ram
  float ai_top_speed = 24;     // the AI keeps below this
  // Seconds it backs off after ramming its target; below 0: longer the more timid it is.
  float ai_back_off_seconds = -1;
  float ai_reaction_seconds = 0.1f;  // between its looks around; it steers by the last look
  // The chance that the driver goes for whichever car is nearest rather than for its target only.
  float ai_brawl = 0;

  float flip_recovery_seconds = 3;  // upside down this long and the car is set back upright
};

// An empty string when the settings are usable, else "field: what was expected".
std::string validate(const CarSettings& s);

}  // namespace rr

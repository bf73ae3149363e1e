/*
 * Tests a CarSettings record against a table of per-field rules and reports the first row that
 * fails as text. The two helpers supply the range tests, and the order of the rows decides which
 * failure is named. Fields without a row pass unchecked, among them ai_back_off_seconds, where a
 * negative value has its own meaning.
 */
#include "platform/vehicle/car_settings.hpp"

#include <cmath>

namespace rr {

namespace {

// The finite test is needed for infinity, which would pass the comparison alone; NaN fails either
// way.
bool positive(float v) {
  return std::isfinite(v) && v > 0;
}
bool non_negative(float v) {
  return std::isfinite(v) && v >= 0;
}

}  // namespace

// Names one problem per call: with mass = 0 and grip = -1 the result is "mass: expected a number
// above 0", and grip shows up only once mass is valid.
std::string validate(const CarSettings& s) {
  struct Check {
    const char* field;
    bool ok;
    const char* expected;
  };
  // All rows are evaluated before the scan below. A value for which 0 is meaningful uses
  // non_negative, so anti_roll = 0 passes while slide_grip = 0 fails.
  const Check checks[] = {
      {"mass", positive(s.mass), "a number above 0"},
      {"engine_force", non_negative(s.engine_force), "a number of 0 or more"},
      {"reverse_force", non_negative(s.reverse_force), "a number of 0 or more"},
      {"brake_force", non_negative(s.brake_force), "a number of 0 or more"},
      {"top_speed", positive(s.top_speed), "a number above 0"},
      {"reverse_top_speed", non_negative(s.reverse_top_speed), "a number of 0 or more"},
      {"max_steer_angle", non_negative(s.max_steer_angle) && s.max_steer_angle < 80,
       "degrees from 0 to 80"},
      {"top_speed_steer_angle",
       non_negative(s.top_speed_steer_angle) && s.top_speed_steer_angle < 80,
       "degrees from 0 to 80"},
      {"steer_speed", positive(s.steer_speed), "a number above 0"},
      {"grip", positive(s.grip), "a number above 0"},
      {"slide_grip", positive(s.slide_grip) && s.slide_grip <= 1, "a share above 0, at most 1"},
      {"anti_roll", non_negative(s.anti_roll) && s.anti_roll <= 1, "a share from 0 to 1"},
      {"downforce", non_negative(s.downforce), "a number of 0 or more"},
      {"rolling_resistance", non_negative(s.rolling_resistance), "a number of 0 or more"},
      {"chassis_size",
       positive(s.chassis_size.x) && positive(s.chassis_size.y) && positive(s.chassis_size.z),
       "three sizes above 0"},
      {"center_of_mass_height", std::isfinite(s.center_of_mass_height), "a number"},
      {"wheel_radius", positive(s.wheel_radius), "a number above 0"},
      {"suspension_travel", positive(s.suspension_travel), "a number above 0"},
      {"suspension_frequency", positive(s.suspension_frequency), "a number above 0"},
      {"suspension_damping", non_negative(s.suspension_damping), "a number of 0 or more"},
      {"wheel_track", positive(s.wheel_track), "a number above 0"},
      {"wheel_base", positive(s.wheel_base), "a number above 0"},
      {"min_collision_force", non_negative(s.min_collision_force), "a number of 0 or more"},
      {"ai_aggression", non_negative(s.ai_aggression) && s.ai_aggression <= 1,
       "a share from 0 to 1"},
      {"ai_top_speed", positive(s.ai_top_speed), "a number above 0"},
      {"ai_reaction_seconds", positive(s.ai_reaction_seconds), "a number above 0"},
      {"ai_brawl", non_negative(s.ai_brawl) && s.ai_brawl <= 1, "a share from 0 to 1"},
      {"flip_recovery_seconds", positive(s.flip_recovery_seconds), "a number above 0"},
  };
  for (const Check& c : checks)
    if (!c.ok) return std::string(c.field) + ": expected " + c.expected;
  return {};
}

}  // namespace rr

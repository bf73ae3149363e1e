// How a ground holds the tyres that touch it: a contact material carried next to a collider.
// A wheel whose ray meets a collider on an object with a GroundSurface drives by its values; any
// other collider holds like a plain yard (every factor 1, no drag). AI drivers and the player's
// car read the same values, so every driver meets the same ice and the same mud.
#pragma once

#include <string>

#include "platform/engine/component.hpp"

namespace rr {

struct SurfaceGrip {
  float grip = 1;   // multiplies the tyre's grip, sideways and along the wheel
  float slide = 1;  // multiplies the share of grip a sliding tyre keeps
  float brake = 1;  // multiplies the brake force the tyre can put down
  float drag = 0;   // deceleration per unit of speed (1/s) while rolling through it
  float steer = 1;  // multiplies how fast the front wheels turn (below 1: heavy steering)
};

class GroundSurface : public ComponentOf<GroundSurface> {
 public:
  static constexpr const char* kTypeName = "GroundSurface";
  std::string name;  // what the ground is ("ice", "puddle"), for the look and for logs
  SurfaceGrip grip;
};

}  // namespace rr

// The kinds of on-screen driving controls the player can choose; global for the whole run.
#pragma once

namespace rr {

enum class ControllerKind {
  TouchButtons = 0,
  SteeringWheel = 1,
  Joystick = 2,
  Tilt = 3,
};

}  // namespace rr

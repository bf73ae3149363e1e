/*
 * Turns the widget state of the currently selected controller kind into one DriverInput, with
 * brake, fire and weapon switch read alike for each kind.
 */
#include "platform/vehicle/touch_input.hpp"

#include <algorithm>

#include "platform/vehicle/vehicle_kit.hpp"

namespace rr {

DriverInput TouchInput::read() {
  DriverInput in;
  switch (kit_.controller_kind()) {
    case ControllerKind::TouchButtons:
      // Opposite buttons held together cancel to 0.
      in.throttle = (accelerate ? 1.0f : 0.0f) - (reverse ? 1.0f : 0.0f);
      in.steer = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
      break;
    case ControllerKind::SteeringWheel:
      in.throttle = (accelerate ? 1.0f : 0.0f) - (reverse ? 1.0f : 0.0f);
      in.steer = wheel;
      break;
    case ControllerKind::Joystick:
      in.throttle = stick_y;
      in.steer = stick_x;
      break;
    case ControllerKind::Tilt:
      in.throttle = (accelerate ? 1.0f : 0.0f) - (reverse ? 1.0f : 0.0f);
      in.steer = tilt;
      break;
  }
  // Limits the analog values, which widgets write unchecked: a wheel of 1.4 steers as 1.
  in.throttle = std::clamp(in.throttle, -1.0f, 1.0f);
  in.steer = std::clamp(in.steer, -1.0f, 1.0f);
  in.brake = brake ? 1.0f : 0.0f;
  in.fire = fire;
  in.switch_weapon = switch_weapon;
  return in;
}

}  // namespace rr

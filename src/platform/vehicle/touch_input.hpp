// The on-screen driving controls as an input source. The HUD's widgets write their state here;
// which of them is read depends on the vehicle package's global controller kind.
#pragma once

#include "platform/vehicle/controller_kind.hpp"
#include "platform/vehicle/driver_input.hpp"

namespace rr {

class VehicleKit;

class TouchInput : public InputSource {
 public:
  explicit TouchInput(const VehicleKit& kit) : kit_(kit) {}

  // Touch buttons.
  bool accelerate = false, reverse = false, left = false, right = false;
  // Steering wheel angle, -1 .. 1.
  float wheel = 0;
  // Joystick deflection, -1 .. 1 each (y forward).
  float stick_x = 0, stick_y = 0;
  // Device tilt, -1 .. 1 (left .. right).
  float tilt = 0;
  // Shared by every kind.
  bool brake = false, fire = false, switch_weapon = false;

  DriverInput read() override;

 private:
  const VehicleKit& kit_;
};

}  // namespace rr

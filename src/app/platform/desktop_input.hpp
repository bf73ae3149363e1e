// The desktop's driving controls as the vehicle package's input source: arrows or WASD drive,
// space fires, Q switches weapon, the gamepad's stick and triggers do the same. The window's
// event loop writes the held state; the vehicle package reads it once per frame.
#pragma once

#include "platform/vehicle/driver_input.hpp"

namespace rr::app {

class DesktopInput : public InputSource {
 public:
  // Held keys.
  bool up = false, down = false, left = false, right = false, brake = false;
  bool fire = false, switch_weapon = false;
  // Gamepad: stick x -1..1, triggers 0..1, buttons.
  float pad_steer = 0, pad_throttle = 0, pad_reverse = 0;
  bool pad_brake = false, pad_fire = false, pad_switch = false;
  // Another source read alongside (the on-screen touch controls); the stronger input wins.
  InputSource* also = nullptr;

  DriverInput read() override;
  void release_all();
};

}  // namespace rr::app

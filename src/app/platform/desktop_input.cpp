#include "app/platform/desktop_input.hpp"

#include <algorithm>
#include <cmath>

namespace rr::app {

namespace {
float stronger(float a, float b) {
  return std::fabs(a) >= std::fabs(b) ? a : b;
}
}  // namespace

DriverInput DesktopInput::read() {
  DriverInput in;
  float key_throttle = (key_up ? 1.0f : 0.0f) - (key_down ? 1.0f : 0.0f);
  float key_steer = (key_right ? 1.0f : 0.0f) - (key_left ? 1.0f : 0.0f);
  in.throttle = std::clamp(stronger(key_throttle, pad_throttle - pad_reverse), -1.0f, 1.0f);
  in.steer =
      std::clamp(stronger(key_steer, std::fabs(pad_steer) < 0.15f ? 0.0f : pad_steer), -1.0f, 1.0f);
  in.brake = (key_brake || pad_brake) ? 1.0f : 0.0f;
  in.fire = key_fire || pad_fire;
  in.switch_weapon = key_switch || pad_switch;
  DriverInput touch = TouchInput::read();
  in.throttle = stronger(in.throttle, touch.throttle);
  in.steer = stronger(in.steer, touch.steer);
  in.brake = std::max(in.brake, touch.brake);
  in.fire = in.fire || touch.fire;
  in.switch_weapon = in.switch_weapon || touch.switch_weapon;
  return in;
}

void DesktopInput::release_all() {
  key_up = key_down = key_left = key_right = key_brake = key_fire = key_switch = false;
  pad_steer = pad_throttle = pad_reverse = 0;
  pad_brake = pad_fire = pad_switch = false;
}

}  // namespace rr::app

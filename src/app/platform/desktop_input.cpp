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
  float key_throttle = (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f);
  float key_steer = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
  in.throttle = std::clamp(stronger(key_throttle, pad_throttle - pad_reverse), -1.0f, 1.0f);
  in.steer =
      std::clamp(stronger(key_steer, std::fabs(pad_steer) < 0.15f ? 0.0f : pad_steer), -1.0f, 1.0f);
  in.brake = (brake || pad_brake) ? 1.0f : 0.0f;
  in.fire = fire || pad_fire;
  in.switch_weapon = switch_weapon || pad_switch;
  if (also) {
    DriverInput o = also->read();
    in.throttle = stronger(in.throttle, o.throttle);
    in.steer = stronger(in.steer, o.steer);
    in.brake = std::max(in.brake, o.brake);
    in.fire = in.fire || o.fire;
    in.switch_weapon = in.switch_weapon || o.switch_weapon;
  }
  return in;
}

void DesktopInput::release_all() {
  up = down = left = right = brake = fire = switch_weapon = false;
  pad_steer = pad_throttle = pad_reverse = 0;
  pad_brake = pad_fire = pad_switch = false;
}

}  // namespace rr::app

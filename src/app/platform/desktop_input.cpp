/*
 * Merges keyboard, gamepad and touch into one DriverInput. Events set the held state through key()
 * and the public pad fields, and tap() latches short presses; read() combines them and clears the
 * latches, so a second read in the same frame would miss a tap.
 */
#include "app/platform/desktop_input.hpp"

#include <algorithm>
#include <cmath>

namespace rr::app {

namespace {
// The larger magnitude wins, sign kept; a tie goes to `a`, so keys beat the pad and both beat
// touch.
float stronger(float a, float b) {
  return std::fabs(a) >= std::fabs(b) ? a : b;
}
}  // namespace

DriverInput DesktopInput::read() {
  DriverInput in;
  float key_throttle = (key_up ? 1.0f : 0.0f) - (key_down ? 1.0f : 0.0f);
  float key_steer = (key_right ? 1.0f : 0.0f) - (key_left ? 1.0f : 0.0f);
  in.throttle = std::clamp(stronger(key_throttle, pad_throttle - pad_reverse), -1.0f, 1.0f);
  // Stick values under 0.15 count as centred, so a resting stick that reads 0.1 does not steer.
  in.steer =
      std::clamp(stronger(key_steer, std::fabs(pad_steer) < 0.15f ? 0.0f : pad_steer), -1.0f, 1.0f);
  in.brake = (key_brake || pad_brake) ? 1.0f : 0.0f;
  in.fire = key_fire || pad_fire || fire_tapped_;
  in.switch_weapon = key_switch || pad_switch || switch_tapped_;
  in.rescue = key_rescue || pad_rescue || rescue_tapped_;
  fire_tapped_ = switch_tapped_ = rescue_tapped_ = false;
  DriverInput touch = TouchInput::read();
  in.throttle = stronger(in.throttle, touch.throttle);
  in.steer = stronger(in.steer, touch.steer);
  in.brake = std::max(in.brake, touch.brake);
  in.fire = in.fire || touch.fire;
  in.switch_weapon = in.switch_weapon || touch.switch_weapon;
  return in;
}

std::optional<Control> DesktopInput::key(const KeyBindings& bindings, int scancode, bool down) {
  std::optional<Control> control = bindings.control_of(scancode);
  if (!control) return std::nullopt;
  // One set of scancodes per control: with two keys on Fire, letting one go leaves the other in
  // the set and the control held. A repeated down event adds nothing to the set.
  std::set<int>& keys = held_[static_cast<size_t>(*control)];
  if (down) {
    keys.insert(scancode);
    tap(*control);
  } else {
    keys.erase(scancode);
  }
  bool held = !keys.empty();
  switch (*control) {
    case Control::Accelerate:
      key_up = held;
      break;
    case Control::Reverse:
      key_down = held;
      break;
    case Control::SteerLeft:
      key_left = held;
      break;
    case Control::SteerRight:
      key_right = held;
      break;
    case Control::Brake:
      key_brake = held;
      break;
    case Control::Fire:
      key_fire = held;
      break;
    case Control::SwitchWeapon:
      key_switch = held;
      break;
    case Control::Rescue:
      key_rescue = held;
      break;
    // Has no driving state; the caller learns of it from the returned control.
    case Control::Back:
      break;
  }
  return control;
}

void DesktopInput::tap(Control control) {
  if (control == Control::Fire) fire_tapped_ = true;
  if (control == Control::SwitchWeapon) switch_tapped_ = true;
  if (control == Control::Rescue) rescue_tapped_ = true;
}

void DesktopInput::release_pad() {
  pad_steer = pad_throttle = pad_reverse = 0;
  pad_brake = pad_fire = pad_switch = pad_rescue = false;
  fire_tapped_ = switch_tapped_ = rescue_tapped_ = false;
}

// Taps are dropped too, through release_pad, so no earlier press fires at the next read.
void DesktopInput::release_all() {
  key_up = key_down = key_left = key_right = key_brake = key_fire = key_switch = key_rescue = false;
  for (auto& keys : held_) keys.clear();
  release_pad();
}

}  // namespace rr::app

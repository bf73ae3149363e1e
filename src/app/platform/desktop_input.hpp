// The desktop's driving controls as the vehicle package's input source: arrows or WASD drive,
// space fires, Q switches weapon, R rescues the car, the gamepad's stick and triggers do the same.
// It is also the touch controls' source, so the HUD's on-screen buttons (of whichever controller
// kind the settings chose) keep working beside the keys; the stronger input wins. The window's
// event loop writes the held state; the vehicle package reads it once per frame.
#pragma once

#include <array>
#include <optional>
#include <set>

#include "app/platform/key_bindings.hpp"
#include "platform/vehicle/touch_input.hpp"

namespace rr::app {

class DesktopInput : public TouchInput {
 public:
  explicit DesktopInput(const VehicleKit& kit) : TouchInput(kit) {}
  // Held keys.
  bool key_up = false, key_down = false, key_left = false, key_right = false, key_brake = false;
  bool key_fire = false, key_switch = false, key_rescue = false;
  // Gamepad: stick x -1..1, triggers 0..1, buttons.
  float pad_steer = 0, pad_throttle = 0, pad_reverse = 0;
  bool pad_brake = false, pad_fire = false, pad_switch = false, pad_rescue = false;
  DriverInput read() override;
  // A key went down or up: the held state of the control it is bound to (a control stays held
  // while any of its keys is). Returns that control, if any.
  std::optional<Control> key(const KeyBindings& bindings, int scancode, bool down);
  // A fire or switch press, from a key or the pad: it counts for the next read even when it was
  // let go again before that read (a quick tap between two slow frames).
  void tap(Control control);
  // The gamepad was unplugged: nothing it held stays held.
  void release_pad();
  void release_all();

 private:
  std::array<std::set<int>, kControlCount> held_;
  bool fire_tapped_ = false, switch_tapped_ = false, rescue_tapped_ = false;
};

}  // namespace rr::app

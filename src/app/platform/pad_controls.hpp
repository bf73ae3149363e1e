// What the gamepads' events do: a pad plugged in is opened and one pulled out is closed, letting
// go of everything it held (the car coasts rather than keep its last throttle, and the window
// pauses a running match, as a console does);
// the left stick and the triggers drive, X fires, Y switches weapon, the left shoulder brakes,
// the right shoulder rescues the car;
// in the menus the d-pad and the left stick move the focus, A presses, B and Start go back.
#pragma once

#include <functional>

#include "app/platform/gamepads.hpp"

union SDL_Event;

namespace rr::app {

class DesktopInput;

class PadControls {
 public:
  struct Hooks {
    std::function<bool()> menus_free;  // whether the stick moves the focus (no match is driven)
    std::function<void(NavDirection)> navigate;
    std::function<void()> activate;
    std::function<void()> back;
    std::function<void()> unplugged;  // a pad in use was pulled out
  };
  explicit PadControls(Hooks hooks) : hooks_(std::move(hooks)) {}

  // Opens the pads there now (SDL's controller subsystem must be up).
  void open_all() { pads_.open_all(); }
  // A pad's event (device added or removed, button, axis) at `now` seconds, its driving into
  // `input`; false for any other event.
  bool handle(const SDL_Event& e, DesktopInput& input, double now);
  size_t count() const { return pads_.count(); }

 private:
  void button(int button, bool down, DesktopInput& input);
  void axis(int axis, float value, DesktopInput& input, double now);

  Hooks hooks_;
  Gamepads pads_;
  StickNavigator stick_;
  float stick_x_ = 0, stick_y_ = 0;
};

}  // namespace rr::app

/*
 * Routes SDL controller events to two places: driving goes into DesktopInput, menu actions go out
 * through the hooks. handle sorts the events by type and passes buttons to button() and axes to
 * axis(), where a move of the left stick can serve both uses. The pads share one DesktopInput and
 * one stick position, so pulling out any opened pad lets go of everything.
 */
#include "app/platform/pad_controls.hpp"

#include <SDL2/SDL.h>

#include <algorithm>

#include "app/platform/desktop_input.hpp"

namespace rr::app {

bool PadControls::handle(const SDL_Event& e, DesktopInput& input, double now) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // The event's number is a device index here but an instance id in the removal event, so the
      // two are not interchangeable.
      pads_.added(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (pads_.removed(e.cdevice.which)) {
        input.release_pad();
        stick_x_ = stick_y_ = 0;
        // A fresh navigator forgets the direction that was held when the pad went away.
        stick_ = StickNavigator{};
        if (hooks_.unplugged) hooks_.unplugged();
      }
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      button(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN, input);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      // SDL's axes run from -32768 to 32767, so the lowest value comes out slightly below -1;
      // axis() clamps what it passes on to driving.
      axis(e.caxis.axis, static_cast<float>(e.caxis.value) / 32767.0f, input, now);
      return true;
    default:
      return false;
  }
}

void PadControls::button(int b, bool down, DesktopInput& input) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_X:
      input.pad_fire = down;
      if (down) input.tap(Control::Fire);
      break;
    case SDL_CONTROLLER_BUTTON_Y:
      input.pad_switch = down;
      if (down) input.tap(Control::SwitchWeapon);
      break;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      input.pad_brake = down;
      break;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      input.pad_rescue = down;
      if (down) input.tap(Control::Rescue);
      break;
    default:
      break;
  }
  // Menu actions happen on the press alone. Their hooks are called without a test for empty,
  // unlike unplugged, so they must be set.
  if (!down) return;
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      hooks_.activate();
      break;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_START:
      hooks_.back();
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      hooks_.navigate(NavDirection::Up);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      hooks_.navigate(NavDirection::Down);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      hooks_.navigate(NavDirection::Left);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      hooks_.navigate(NavDirection::Right);
      break;
    default:
      break;
  }
}

void PadControls::axis(int a, float v, DesktopInput& input, double now) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      input.pad_steer = std::clamp(v, -1.0f, 1.0f);
      // An event carries a single axis, so the last value of each is kept for the navigator, which
      // needs both.
      stick_x_ = v;
      break;
    case SDL_CONTROLLER_AXIS_LEFTY:
      stick_y_ = v;
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      input.pad_throttle = std::clamp(v, 0.0f, 1.0f);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      input.pad_reverse = std::clamp(v, 0.0f, 1.0f);
      break;
    default:
      return;
  }
  if (a != SDL_CONTROLLER_AXIS_LEFTX && a != SDL_CONTROLLER_AXIS_LEFTY) return;
  // Runs during a match too, so that the navigator keeps following the stick; only the step is
  // dropped.
  auto step = stick_.update(stick_x_, stick_y_, now);
  // In a running match the stick steers; in the menus it moves the focus.
  if (step && hooks_.menus_free()) hooks_.navigate(*step);
}

}  // namespace rr::app

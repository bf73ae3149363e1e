// Fingers on the screen as the player's hands: a finger on an on-screen pedal or steering button
// holds it while it stays there; a finger elsewhere works the menus as the mouse does (the first
// such finger drives the UI pointer, further ones press the button they are lifted from), so one
// finger steers while another fires. Which hands the car takes follows the vehicle package's
// controller kind:
//   - touch buttons: the pedals and the left and right buttons;
//   - steering wheel: the pedals, and a finger put down on the left or right button turns a wheel
//     centred between them (a quarter turn either way is full lock);
//   - joystick: a finger put down on any driving control becomes a stick centred where it landed;
//   - tilt: the pedals, and the device's tilt (set_tilt_degrees) steers.
// Coordinates are drawable pixels, y down.
#pragma once

#include <map>
#include <vector>

#include "app/ui/ui_input.hpp"
#include "platform/engine/handles.hpp"
#include "platform/vehicle/touch_input.hpp"

namespace rr::app {

// What the steering-wheel and joystick schemes show over the driving controls once a finger has
// touched the screen: the wheel, centred between the steering buttons and turned as the player
// turns it; the stick's base where the finger landed (between the steering buttons while no
// finger holds it) and its knob under the finger. Drawable pixels.
struct TouchPicture {
  enum class Kind { None, Wheel, Stick };
  Kind kind = Kind::None;
  float cx = 0, cy = 0, radius = 0;  // the wheel, or the stick's base
  float turn = 0;                    // the wheel: -1 .. 1, a quarter turn each way
  float knob_x = 0, knob_y = 0;      // the stick's knob
  // The driving controls the picture is drawn in place of (the steering buttons under the
  // wheel): they keep working but are not drawn, so the wheel does not show them through it.
  std::vector<ObjectRef> replaces;
};

class TouchControls {
 public:
  // `ui` is the UI pointer that menu fingers drive; `input` receives the wheel, stick and tilt.
  TouchControls(UiInput& ui, TouchInput& input) : ui_(ui), input_(input) {}

  // Call after each UI refresh: the driving controls' rectangles for this frame (window of
  // `width` x `height`).
  void refresh(Engine& engine, const std::vector<UiNode>& nodes, int width, int height);

  // Return whether the finger took a UI button or slider (for the click sound).
  bool finger_down(long long id, float x, float y);
  void finger_move(long long id, float x, float y);
  bool finger_up(long long id, float x, float y);
  // Every finger lifted (the page lost focus, the match ended).
  void release_all();

  // Device orientation in degrees (beta: front-back, gamma: left-right) and the screen's rotation
  // (0, 90, 180, 270), as the browser reports them.
  void set_tilt_degrees(float beta, float gamma, int screen_angle);

  // Fingers down now.
  size_t fingers() const { return fingers_.size(); }
  // Kind::None in the button and tilt schemes, before any finger touched the screen and while no
  // driving controls are shown.
  TouchPicture picture() const;

 private:
  enum class Role { Pedal, Wheel, Stick, Pointer, Button };
  struct Finger {
    Role role = Role::Button;
    ObjectRef pedal;                     // Role::Pedal: the driving button held
    float x = 0, y = 0, x0 = 0, y0 = 0;  // now and where it landed
    Ref<Button> button;                  // Role::Button: pressed when lifted over it
  };
  struct Pedal {
    ObjectRef object;
    PixelRect rect;
    bool steering = false;  // the left or right button
  };
  const Pedal* pedal_at(float x, float y) const;
  const Pedal* pedal_of(const ObjectRef& object) const;
  ControllerKind kind() const;
  // Holds the pedals under pedal fingers, releases the others, and sets wheel and stick.
  void hold_pedals();

  UiInput& ui_;
  TouchInput& input_;
  Engine* engine_ = nullptr;
  std::vector<Pedal> pedals_;
  std::map<long long, Finger> fingers_;
  float wheel_cx_ = 0, wheel_cy_ = 0, wheel_radius_ = 0, stick_radius_ = 80;
  bool pointer_taken_ = false;
  bool touched_ = false;
};

// The steering a tilt gives, -1 .. 1: the device turned about the axis that points into the
// screen as the player holds it, full lock at 25 degrees.
float tilt_steering(float beta, float gamma, int screen_angle);

}  // namespace rr::app

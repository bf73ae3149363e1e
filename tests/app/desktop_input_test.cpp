#include "app/platform/desktop_input.hpp"

#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <SDL2/SDL_events.h>

#include <functional>

#include "app/platform/gamepads.hpp"
#include "app/platform/pad_controls.hpp"

#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle_kit.hpp"

namespace rr::app {
namespace {

TEST(DesktopInput, keys_pad_and_touch_controls_all_drive_the_car_and_the_stronger_wins) {
  Engine engine;
  VehicleKit& kit = VehicleKit::of(engine);
  DesktopInput in(kit);
  EXPECT_EQ(in.read().throttle, 0.0f);
  in.key_up = true;
  in.key_left = true;
  DriverInput a = in.read();
  EXPECT_EQ(a.throttle, 1.0f);
  EXPECT_EQ(a.steer, -1.0f);
  in.key_up = in.key_left = false;
  in.pad_steer = 0.1f;  // inside the dead zone
  in.pad_reverse = 0.6f;
  DriverInput b = in.read();
  EXPECT_EQ(b.steer, 0.0f);
  EXPECT_FLOAT_EQ(b.throttle, -0.6f);
  // The HUD's on-screen pedal, through the controller kind the settings chose.
  in.pad_reverse = 0;
  kit.set_controller_kind(ControllerKind::Joystick);
  in.stick_x = 0.5f;
  in.stick_y = 0.75f;
  DriverInput c = in.read();
  EXPECT_FLOAT_EQ(c.throttle, 0.75f);
  EXPECT_FLOAT_EQ(c.steer, 0.5f);
  in.key_fire = true;
  in.brake = true;  // the on-screen brake
  DriverInput d = in.read();
  EXPECT_TRUE(d.fire);
  EXPECT_EQ(d.brake, 1.0f);
  in.release_all();
  EXPECT_FALSE(in.read().fire);
}

TEST(DesktopInput, the_hud_finds_it_as_the_touch_controls) {
  Engine engine;
  VehicleKit& kit = VehicleKit::of(engine);
  kit.set_input_source(std::make_shared<DesktopInput>(kit));
  EXPECT_NE(dynamic_cast<TouchInput*>(kit.input_source()), nullptr);
}

// Keys work by their place: a layout that puts Z where W is (AZERTY) still drives with the key
// under the left hand, and a control stays held while any of its keys is.
TEST(DesktopInput, bound_keys_drive_by_scancode_and_hold_while_any_key_of_the_control_is_down) {
  Engine engine;
  DesktopInput in(VehicleKit::of(engine));
  KeyBindings keys = KeyBindings::defaults();
  EXPECT_EQ(in.key(keys, SDL_SCANCODE_W, true), Control::Accelerate);
  EXPECT_EQ(in.read().throttle, 1.0f);
  EXPECT_EQ(in.key(keys, SDL_SCANCODE_UP, true), Control::Accelerate);
  in.key(keys, SDL_SCANCODE_W, false);
  EXPECT_EQ(in.read().throttle, 1.0f) << "Up is still held";
  in.key(keys, SDL_SCANCODE_UP, false);
  EXPECT_EQ(in.read().throttle, 0.0f);
  EXPECT_EQ(in.key(keys, SDL_SCANCODE_F5, true), std::nullopt);
  EXPECT_EQ(in.key(keys, SDL_SCANCODE_ESCAPE, true), Control::Back);
  EXPECT_EQ(in.key(keys, SDL_SCANCODE_R, true), Control::Rescue);
  EXPECT_TRUE(in.read().rescue);
  in.key(keys, SDL_SCANCODE_R, false);
  EXPECT_FALSE(in.read().rescue);

  // Remapped: fire on Right Ctrl, and Space does nothing any more.
  keys.of(Control::Fire) = {SDL_SCANCODE_RCTRL};
  EXPECT_EQ(in.key(keys, SDL_SCANCODE_SPACE, true), std::nullopt);
  EXPECT_FALSE(in.read().fire);
  in.key(keys, SDL_SCANCODE_RCTRL, true);
  EXPECT_TRUE(in.read().fire);
  in.release_all();
  EXPECT_FALSE(in.read().fire);
  in.key(keys, SDL_SCANCODE_RCTRL, true);
  EXPECT_TRUE(in.read().fire) << "a key pressed after a release is held again";
}

TEST(DesktopInput, an_unplugged_pad_lets_go_of_what_it_held_and_the_keys_keep_theirs) {
  Engine engine;
  DesktopInput in(VehicleKit::of(engine));
  in.key(KeyBindings::defaults(), SDL_SCANCODE_A, true);
  in.pad_throttle = 1.0f;
  in.pad_fire = true;
  in.release_pad();
  DriverInput d = in.read();
  EXPECT_EQ(d.throttle, 0.0f);
  EXPECT_FALSE(d.fire);
  EXPECT_EQ(d.steer, -1.0f);
}

// A tap of fire or switch that goes down and up between two frames (slow frames, a quick
// finger) still acts once on the next frame, from a key or the pad, and only once.
TEST(DesktopInput, a_press_let_go_before_the_frame_reads_it_still_fires_and_switches_once) {
  Engine engine;
  VehicleKit& kit = VehicleKit::of(engine);
  auto in = std::make_shared<DesktopInput>(kit);
  kit.set_input_source(in);
  int fired = 0, switched = 0;
  kit.set_fire_handler([&] { ++fired; });
  kit.set_switch_handler([&] { ++switched; });
  KeyBindings keys = KeyBindings::defaults();
  struct Tap {
    const char* what;
    std::function<void()> press;
    int fired, switched;
  };
  PadControls pad{PadControls::Hooks{}};
  auto pad_tap = [&](Uint8 button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = button;
    pad.handle(e, *in, 0);
    e.type = SDL_CONTROLLERBUTTONUP;
    pad.handle(e, *in, 0);
  };
  auto key_tap = [&](SDL_Scancode key) {
    in->key(keys, key, true);
    in->key(keys, key, false);
  };
  const Tap taps[] = {
      {"space", [&] { key_tap(SDL_SCANCODE_SPACE); }, 1, 0},
      {"q", [&] { key_tap(SDL_SCANCODE_Q); }, 0, 1},
      {"pad x", [&] { pad_tap(SDL_CONTROLLER_BUTTON_X); }, 1, 0},
      {"pad y", [&] { pad_tap(SDL_CONTROLLER_BUTTON_Y); }, 0, 1},
  };
  for (const Tap& t : taps) {
    fired = switched = 0;
    t.press();
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(fired, t.fired) << t.what;
    EXPECT_EQ(switched, t.switched) << t.what;
    engine.frame(1.0f / 60.0f);
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(fired, t.fired) << t.what << ": a tap counts once";
    EXPECT_EQ(switched, t.switched) << t.what << ": a tap counts once";
  }
  // A tap left over when everything is let go (focus lost, a scene change) does not fire later.
  key_tap(SDL_SCANCODE_SPACE);
  in->release_all();
  fired = 0;
  engine.frame(1.0f / 60.0f);
  EXPECT_EQ(fired, 0);
}

TEST(StickNavigator, steps_once_per_push_then_repeats_while_held_and_stops_when_let_go) {
  struct Sample {
    float x, y;
    double t;
    std::optional<NavDirection> step;
  };
  const Sample samples[] = {
      {0.2f, 0.1f, 0.00, std::nullopt},         // inside the dead zone
      {0.0f, 0.9f, 0.10, NavDirection::Down},   // pushed
      {0.0f, 0.8f, 0.20, std::nullopt},         // held, before the first repeat
      {0.0f, 0.8f, 0.56, NavDirection::Down},   // first repeat after 0.45 s
      {0.0f, 0.8f, 0.60, std::nullopt},         //
      {0.0f, 0.8f, 0.72, NavDirection::Down},   // then every 0.15 s
      {0.0f, 0.5f, 0.74, std::nullopt},         // easing off but not let go
      {0.0f, 0.1f, 0.80, std::nullopt},         // let go
      {-0.7f, 0.2f, 0.81, NavDirection::Left},  // a new push steps at once
      {0.7f, 0.0f, 0.82, NavDirection::Right},  // a turn to another side too
      {0.1f, -0.95f, 0.83, NavDirection::Up},
  };
  StickNavigator nav;
  for (const Sample& s : samples) EXPECT_EQ(nav.update(s.x, s.y, s.t), s.step) << "at " << s.t;
}

}  // namespace
}  // namespace rr::app

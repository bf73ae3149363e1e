// Gamepads plugged in, pulled out and plugged in again while the game runs, and the left stick in
// the menus, with SDL's virtual joysticks standing in for the hardware.
#include "app/platform/pad_controls.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/desktop_input.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/vehicle/vehicle_kit.hpp"

namespace rr::app {
namespace {

class PadControlsTest : public ::testing::Test {
 public:  // the steps' table works the pad through these
  void SetUp() override {
    Log::set_stderr(false);
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    pump();
  }
  void TearDown() override {
    unplug();
    pump();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    Log::set_stderr(true);
  }
  // A pad as the system reports one: a game controller with every button and axis.
  void plug() {
    SDL_VirtualJoystickDesc d;
    SDL_zero(d);
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.name = "Test pad";
    int index = SDL_JoystickAttachVirtualEx(&d);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The test's own handle, to move the pad's sticks and buttons.
    hand_ = SDL_JoystickOpen(index);
    ASSERT_TRUE(hand_) << SDL_GetError();
    pump();
  }
  void unplug() {
    if (!hand_) return;
    int index = -1;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == SDL_JoystickInstanceID(hand_)) index = i;
    SDL_JoystickClose(hand_);
    hand_ = nullptr;
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    pump();
  }
  void axis(SDL_GameControllerAxis a, Sint16 v) {
    SDL_JoystickSetVirtualAxis(hand_, a, v);
    pump();
  }
  void button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(hand_, b, down ? 1 : 0);
    pump();
  }
  // Hands every waiting event to the pad controls, as the window's loop does.
  void pump() {
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      now_ += 0.01;
      pads.handle(e, input, now_);
    }
  }
  void let_time_pass(double seconds) { now_ += seconds; }

  Engine engine;
  DesktopInput input{VehicleKit::of(engine)};
  std::vector<NavDirection> moved;
  int presses = 0, backs = 0, unplugs = 0;
  bool in_menus = true;
  PadControls pads{{[this] { return in_menus; }, [this](NavDirection d) { moved.push_back(d); },
                    [this] { ++presses; }, [this] { ++backs; }, [this] { ++unplugs; }}};
  SDL_Joystick* hand_ = nullptr;
  double now_ = 0;
};

TEST_F(PadControlsTest, a_pad_pulled_out_lets_go_of_everything_and_works_again_plugged_back) {
  plug();
  ASSERT_EQ(pads.count(), 1u) << "the pad plugged in is opened";
  in_menus = false;  // driving
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  axis(SDL_CONTROLLER_AXIS_LEFTX, -32767);
  button(SDL_CONTROLLER_BUTTON_X, true);
  button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
  EXPECT_FLOAT_EQ(input.pad_throttle, 1.0f);
  EXPECT_FLOAT_EQ(input.pad_steer, -1.0f);
  EXPECT_TRUE(input.pad_fire);
  EXPECT_TRUE(input.pad_brake);
  EXPECT_TRUE(moved.empty()) << "in a match the stick steers, it moves no focus";
  button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
  button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
  EXPECT_TRUE(input.read().rescue) << "a quick press of the rescue shoulder still counts";
  EXPECT_FALSE(input.read().rescue);

  // SDL recentres a pad's axes and lets its buttons up as it goes; the removal alone must let
  // go too (the events before it may have been dropped, or come in the other order).
  SDL_Event removed;
  SDL_zero(removed);
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = SDL_JoystickInstanceID(hand_);
  EXPECT_TRUE(pads.handle(removed, input, now_));
  EXPECT_EQ(pads.count(), 0u);
  EXPECT_EQ(unplugs, 1) << "the window is told, to pause the match";
  EXPECT_EQ(input.pad_throttle, 0.0f) << "the car must not keep the throttle of a pad gone";
  EXPECT_EQ(input.pad_steer, 0.0f);
  EXPECT_FALSE(input.pad_fire);
  EXPECT_FALSE(input.pad_brake);
  unplug();  // SDL's own removal of it: no second pause
  EXPECT_EQ(pads.count(), 0u);
  EXPECT_EQ(unplugs, 1);

  plug();
  EXPECT_EQ(pads.count(), 1u) << "plugged in again, it is opened again";
  axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
  EXPECT_FLOAT_EQ(input.pad_reverse, 1.0f);
  in_menus = true;
  button(SDL_CONTROLLER_BUTTON_A, true);
  button(SDL_CONTROLLER_BUTTON_A, false);
  button(SDL_CONTROLLER_BUTTON_B, true);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(unplugs, 1);
}

TEST_F(PadControlsTest, the_left_stick_and_the_dpad_move_the_focus_in_the_menus) {
  plug();
  struct Step {
    const char* what;
    std::function<void(PadControlsTest&)> act;
    std::optional<NavDirection> moves;
  };
  const Step steps[] = {
      {"stick down", [](auto& t) { t.axis(SDL_CONTROLLER_AXIS_LEFTY, 32767); }, NavDirection::Down},
      {"stick back to the middle", [](auto& t) { t.axis(SDL_CONTROLLER_AXIS_LEFTY, 0); },
       std::nullopt},
      {"stick left", [](auto& t) { t.axis(SDL_CONTROLLER_AXIS_LEFTX, -32767); },
       NavDirection::Left},
      {"stick held left past the first repeat",
       [](auto& t) {
         t.let_time_pass(StickNavigator::kFirstRepeat);
         t.axis(SDL_CONTROLLER_AXIS_LEFTX, -32000);
       },
       NavDirection::Left},
      {"stick to the right", [](auto& t) { t.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767); },
       NavDirection::Right},
      {"stick up",
       [](auto& t) {
         t.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
         t.axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);
       },
       NavDirection::Up},
      {"stick barely moved",
       [](auto& t) {
         t.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
         t.axis(SDL_CONTROLLER_AXIS_LEFTX, 6000);
       },
       std::nullopt},
      {"d-pad right", [](auto& t) { t.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true); },
       NavDirection::Right},
      {"d-pad let go", [](auto& t) { t.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false); },
       std::nullopt},
      {"d-pad up", [](auto& t) { t.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true); },
       NavDirection::Up},
  };
  for (const Step& s : steps) {
    moved.clear();
    s.act(*this);
    if (s.moves) {
      ASSERT_EQ(moved.size(), 1u) << s.what;
      EXPECT_EQ(moved[0], *s.moves) << s.what;
    } else {
      EXPECT_TRUE(moved.empty()) << s.what;
    }
  }
}

}  // namespace
}  // namespace rr::app

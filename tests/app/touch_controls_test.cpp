/*
 * Drives the on-screen driving controls with scripted finger events and checks which pedals are
 * held, which buttons fire, what the wheel and stick report and what picture is to be drawn. The
 * fixture builds a small HUD in a real engine, lays it out and hands the same nodes to the UI
 * input and the touch controls. Tests then send finger events at places taken from that layout and
 * read the outcome from the pedals, the press counters or the shared touch input. A change to the
 * HUD reaches the controls only through another refresh. Tilt steering is checked apart, as a
 * plain function of angles.
 */
#include "app/platform/touch_controls.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/ui/ui_input.hpp"
#include "app/ui/ui_layout.hpp"
#include "hud/driving_button.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ui.hpp"
#include "platform/vehicle/vehicle_kit.hpp"

namespace rr::app {
namespace {

// Window size in pixels; literal points in the tests, such as (960, 100) for a spot with no
// control, assume it together with the element positions set up below.
constexpr int kW = 1920, kH = 1080;

// The HUD's driving controls in the bottom corners (left/right on the left, pedals on the
// right), a fire button above the pedals and a menu button in the middle.
class TouchControlsTest : public ::testing::Test {
 protected:
  // Runs before each test on a fresh fixture. The refresh comes last, since until then the touch
  // controls have no layout to find a finger's target in.
  void SetUp() override {
    canvas = engine.create_object("Canvas");
    canvas->add_component<Canvas>();
    left = pedal("left", {180, 150});
    right = pedal("right", {420, 150});
    accelerate = pedal("accelerate", {1740, 150});
    reverse = pedal("reverse", {1500, 150});
    fire = button("Fire", {1740, 400}, &fires);
    menu = button("Menu", {960, 540}, &menus);
    refresh();
  }
  // Anchor at the bottom left and pivot in the middle, so `centre` is measured upwards from the
  // canvas's lower left corner. The accelerate pedal at (1740, 150), 200 units square, covers 1640
  // to 1840 across and 50 to 250 up, which leaves a gap below the fire button that starts at 300.
  ObjectRef element(const std::string& name, Vec2 centre) {
    ObjectRef o = engine.create_object(name, canvas);
    auto& rt = o->add_component<RectTransform>();
    rt.anchor = {0, 0};
    rt.pivot = {0.5f, 0.5f};
    rt.anchored_position = {centre.x, centre.y, 0};
    rt.size = {200, 200};
    o->add_component<Image>().sprite = "button";
    return o;
  }
  // A pedal carries a Button without a click binding as well as its DrivingButton; its effect is
  // seen in `held`, not in a counter.
  ObjectRef pedal(const std::string& control, Vec2 centre) {
    ObjectRef o = element(control, centre);
    o->add_component<Button>();
    o->add_component<DrivingButton>().control = control;
    return o;
  }
  // `presses` is kept by the binding and written on each click, so it must point at something that
  // outlives the test's finger events, here a fixture member.
  ObjectRef button(const std::string& name, Vec2 centre, int* presses) {
    ObjectRef o = element(name, centre);
    o->add_component<Button>().on_click.push_back(Binding::fn([presses] { ++*presses; }));
    return o;
  }
  // The order matters: the frame updates the scene, the layout reads it, and both inputs then take
  // the same nodes. Call it again after showing or hiding an element.
  void refresh() {
    engine.frame(1.0f / 60);
    nodes = layout_ui(engine, kW, kH);
    ui.refresh(nodes);
    touch.refresh(engine, nodes, kW, kH);
  }
  // The centre of an element in window pixels (y down).
  PixelRect rect(const ObjectRef& o) const {
    for (const UiNode& n : nodes)
      if (n.object == o) return n.rect;
    // ADD_FAILURE rather than an ASSERT, which returns without a value and so cannot be used in a
    // function that returns a rectangle.
    ADD_FAILURE() << "not laid out: " << o->name;
    return {};
  }
  bool held(const ObjectRef& o) const { return o->get_component<DrivingButton>()->held; }
  void scheme(ControllerKind k) { VehicleKit::of(engine).set_controller_kind(k); }

  // Members are built in this order: `input` needs the engine's vehicle kit, and `touch` is given
  // `ui` and `input`, so it must stay last.
  Engine engine;
  ObjectRef canvas, left, right, accelerate, reverse, fire, menu;
  int fires = 0, menus = 0;
  std::vector<UiNode> nodes;
  UiInput ui;
  TouchInput input{VehicleKit::of(engine)};
  TouchControls touch{ui, input};
};

TEST_F(TouchControlsTest, a_finger_holds_the_pedal_under_it_and_slides_to_the_next) {
  PixelRect a = rect(accelerate), r = rect(reverse);
  touch.finger_down(1, a.cx(), a.cy());
  EXPECT_TRUE(held(accelerate));
  EXPECT_FALSE(held(reverse));
  touch.finger_move(1, r.cx(), r.cy());
  EXPECT_FALSE(held(accelerate));
  EXPECT_TRUE(held(reverse));
  // The finger is still down here; leaving the pedal is enough to let go of it, without waiting
  // for the lift.
  touch.finger_move(1, 960, 100);  // off every control
  EXPECT_FALSE(held(reverse));
  touch.finger_up(1, 960, 100);
  EXPECT_EQ(touch.fingers(), 0u);
}

// Each finger is followed by its own id, so lifting one must leave what the others hold untouched.
TEST_F(TouchControlsTest, one_finger_steers_while_another_fires_and_a_third_accelerates) {
  PixelRect l = rect(left), f = rect(fire), a = rect(accelerate);
  touch.finger_down(1, l.cx(), l.cy());
  touch.finger_down(2, a.cx(), a.cy());
  EXPECT_TRUE(touch.finger_down(3, f.cx(), f.cy()));
  EXPECT_EQ(fires, 0) << "a button is pressed when the finger is lifted";
  touch.finger_up(3, f.cx(), f.cy());
  EXPECT_EQ(fires, 1);
  EXPECT_TRUE(held(left));
  EXPECT_TRUE(held(accelerate));
  // Lifting the steering finger lets go of left only.
  touch.finger_up(1, l.cx(), l.cy());
  EXPECT_FALSE(held(left));
  EXPECT_TRUE(held(accelerate));
  // A second tap of fire while the pedal is held: the UI pointer is free again.
  touch.finger_down(4, f.cx(), f.cy());
  touch.finger_up(4, f.cx(), f.cy());
  EXPECT_EQ(fires, 2);
}

TEST_F(TouchControlsTest, a_button_is_not_pressed_when_the_finger_slides_off_it) {
  PixelRect m = rect(menu), a = rect(accelerate);
  touch.finger_down(1, a.cx(), a.cy());  // keeps the UI pointer for the next finger
  touch.finger_down(2, 10, 10);
  touch.finger_down(3, m.cx(), m.cy());  // neither the pointer nor a pedal: a button finger
  // A whole width from the centre is half a width past the button's edge, so the lift lands
  // clearly outside it.
  touch.finger_up(3, m.cx() + m.w, m.cy());
  EXPECT_EQ(menus, 0);
  // Lifting finger 2 frees the UI pointer, so finger 5 repeats the slide by the pointer's path
  // instead of the button finger's. Finger 1 stays on its pedal throughout.
  touch.finger_up(2, 10, 10);
  touch.finger_down(5, m.cx(), m.cy());
  touch.finger_move(5, m.cx() + m.w, m.cy());
  touch.finger_up(5, m.cx() + m.w, m.cy());
  EXPECT_EQ(menus, 0) << "the pointer finger too";
  touch.finger_down(6, m.cx(), m.cy());
  // Five pixels off centre is still inside the button: a small wobble between press and lift
  // counts as a press.
  touch.finger_up(6, m.cx() + 5, m.cy());
  EXPECT_EQ(menus, 1);
}

TEST_F(TouchControlsTest, the_wheel_turns_with_the_fingers_angle_around_its_centre) {
  scheme(ControllerKind::SteeringWheel);
  PixelRect l = rect(left), r = rect(right);
  // The wheel's centre is halfway between the steering buttons: with centres at 180 and 420 it
  // lies at 300, and the right button is 120 to its side.
  float cx = (l.cx() + r.cx()) / 2, cy = l.cy();
  touch.finger_down(1, r.cx(), r.cy());
  EXPECT_FLOAT_EQ(input.wheel, 1.0f) << "beside the centre is full lock";
  EXPECT_FALSE(held(right)) << "the wheel, not the button, steers";
  float radius = r.cx() - cx;
  // The wheel reads the angle from straight up, with 90 degrees as 1. Equal steps right and up
  // (0.7071 is the sine and cosine of 45 degrees) give 45 / 90 = 0.5; y is subtracted because
  // window pixels grow downwards.
  touch.finger_move(1, cx + radius * 0.70710678f, cy - radius * 0.70710678f);  // 45 degrees
  EXPECT_NEAR(input.wheel, 0.5f, 1e-3f);
  touch.finger_move(1, cx, cy - radius);  // top of the wheel
  EXPECT_NEAR(input.wheel, 0.0f, 1e-3f);
  touch.finger_move(1, cx - radius * 0.70710678f, cy - radius * 0.70710678f);
  EXPECT_NEAR(input.wheel, -0.5f, 1e-3f);
  EXPECT_NEAR(input.read().steer, -0.5f, 1e-3f);
  touch.finger_up(1, cx, cy - radius);
  EXPECT_FLOAT_EQ(input.wheel, 0.0f);
}

TEST_F(TouchControlsTest, the_joystick_is_centred_where_the_finger_lands) {
  scheme(ControllerKind::Joystick);
  PixelRect a = rect(accelerate);
  touch.finger_down(1, a.cx(), a.cy());
  EXPECT_FLOAT_EQ(input.stick_x, 0.0f);
  EXPECT_FLOAT_EQ(input.stick_y, 0.0f);
  EXPECT_FALSE(held(accelerate));
  // The offset (40, 1000 up) is scaled to length 1 with its direction kept: 1000 / 1000.8 gives
  // about 0.999 forward and 40 / 1000.8 about 0.04 to the right.
  touch.finger_move(1, a.cx() + 40, a.cy() - 1000);  // far up and a little right: clamped
  EXPECT_NEAR(std::hypot(input.stick_x, input.stick_y), 1.0f, 1e-4f);
  EXPECT_GT(input.stick_y, 0.95f) << "up the screen is forward";
  EXPECT_GT(input.stick_x, 0.0f);
  DriverInput in = input.read();
  EXPECT_NEAR(in.throttle, input.stick_y, 1e-6f);
  touch.release_all();
  EXPECT_FLOAT_EQ(input.stick_y, 0.0f);
  EXPECT_EQ(touch.fingers(), 0u);
}

TEST_F(TouchControlsTest, controls_hidden_under_a_finger_let_go) {
  PixelRect a = rect(accelerate);
  touch.finger_down(1, a.cx(), a.cy());
  ASSERT_TRUE(held(accelerate));
  accelerate->set_active(false);
  // The finger never lifts; it is the refresh, finding the pedal gone from the layout, that must
  // release it.
  refresh();
  EXPECT_FALSE(accelerate->get_component<DrivingButton>()->held);
}

TEST_F(TouchControlsTest, only_the_wheel_and_stick_schemes_have_a_picture_once_touched) {
  struct Case {
    ControllerKind kind;
    TouchPicture::Kind picture;
  };
  const Case cases[] = {{ControllerKind::TouchButtons, TouchPicture::Kind::None},
                        {ControllerKind::SteeringWheel, TouchPicture::Kind::Wheel},
                        {ControllerKind::Joystick, TouchPicture::Kind::Stick},
                        {ControllerKind::Tilt, TouchPicture::Kind::None}};
  for (const Case& c : cases) {
    scheme(c.kind);
    EXPECT_EQ(touch.picture().kind, TouchPicture::Kind::None) << "drawn before any touch";
  }
  // This touch hits no control and happens under the last scheme of the loop, Tilt, yet it is
  // enough for the wheel and stick to be drawn once their schemes are chosen.
  touch.finger_down(1, 960, 100);
  touch.finger_up(1, 960, 100);
  for (const Case& c : cases) {
    scheme(c.kind);
    EXPECT_EQ(touch.picture().kind, c.picture) << static_cast<int>(c.kind);
    EXPECT_EQ(touch.picture().replaces.empty(), c.picture != TouchPicture::Kind::Wheel)
        << "only the wheel is drawn in place of the steering buttons";
  }
  // No driving controls on screen (a menu): nothing to draw.
  for (ObjectRef o : {left, right, accelerate, reverse}) o->set_active(false);
  // The picture depends on the laid-out controls, so hiding them shows only after a refresh.
  refresh();
  EXPECT_EQ(touch.picture().kind, TouchPicture::Kind::None);
}

TEST_F(TouchControlsTest, the_wheel_picture_sits_between_the_steering_buttons_and_turns) {
  scheme(ControllerKind::SteeringWheel);
  PixelRect l = rect(left), r = rect(right);
  touch.finger_down(1, r.cx(), r.cy());
  TouchPicture p = touch.picture();
  EXPECT_FLOAT_EQ(p.cx, (l.cx() + r.cx()) / 2);
  EXPECT_FLOAT_EQ(p.cy, l.cy());
  // The rim passes through both buttons.
  EXPECT_GT(p.radius, (r.cx() - l.cx()) / 2);
  // In canvas units the buttons are 240 apart and 200 wide, so the radius must lie between 120 and
  // 220: beyond their centres but short of their outer edges.
  EXPECT_LT(p.radius, (r.cx() - l.cx()) / 2 + r.w / 2);
  EXPECT_FLOAT_EQ(p.turn, 1.0f);
  EXPECT_EQ(p.replaces, (std::vector<ObjectRef>{left, right})) << "drawn as the wheel instead";
  touch.finger_move(1, l.cx(), l.cy());
  EXPECT_FLOAT_EQ(touch.picture().turn, -1.0f);
  // Lifted at full left lock, so the 0 that follows comes from letting go and not from the
  // finger's position.
  touch.finger_up(1, l.cx(), l.cy());
  EXPECT_FLOAT_EQ(touch.picture().turn, 0.0f) << "let go, the wheel comes back";
}

TEST_F(TouchControlsTest, the_stick_picture_follows_the_finger_within_its_base) {
  scheme(ControllerKind::Joystick);
  PixelRect l = rect(left), r = rect(right), a = rect(accelerate);
  // A tap away from the controls, so that a picture is drawn while no finger is on the stick.
  touch.finger_down(9, 960, 100);
  touch.finger_up(9, 960, 100);
  TouchPicture rest = touch.picture();
  EXPECT_FLOAT_EQ(rest.cx, (l.cx() + r.cx()) / 2) << "at rest between the steering buttons";
  EXPECT_FLOAT_EQ(rest.knob_x, rest.cx);
  EXPECT_FLOAT_EQ(rest.knob_y, rest.cy);
  touch.finger_down(1, a.cx(), a.cy());
  touch.finger_move(1, a.cx() + 10, a.cy() - 20);
  TouchPicture p = touch.picture();
  EXPECT_FLOAT_EQ(p.cx, a.cx()) << "the base where the finger landed";
  EXPECT_FLOAT_EQ(p.cy, a.cy());
  EXPECT_NEAR(p.knob_x, a.cx() + 10, 1e-3f);
  EXPECT_NEAR(p.knob_y, a.cy() - 20, 1e-3f);
  // Far beyond the base, unlike the move before it, which was short enough for the knob to sit
  // exactly under the finger.
  touch.finger_move(1, a.cx() - 5000, a.cy());
  p = touch.picture();
  EXPECT_NEAR(std::hypot(p.knob_x - p.cx, p.knob_y - p.cy), p.radius, 1e-3f)
      << "the knob stays on its base";
  EXPECT_LT(p.knob_x, p.cx);
}

// Device tilt and screen rotation in degrees, with the steering expected from them, from -1 (left)
// to 1 (right).
struct TiltCase {
  float beta, gamma;
  int angle;
  float steer;
};

// Full lock is at 25 degrees, so 12.5 gives 0.5 and -50 would give -2 but is held at -1. Upright
// or upside down, gamma steers; at 90 or 270, beta does, with the sign following the rotation. A
// NaN reading must come out as 0, since a NaN result would fail the comparison.
TEST(TiltSteering, follows_the_screens_rotation_and_saturates) {
  const TiltCase cases[] = {
      {0, 12.5f, 0, 0.5f},     // portrait: right edge down steers right
      {0, -50, 0, -1},         // beyond full lock
      {12.5f, 0, 90, 0.5f},    // landscape, top of the device on the left
      {12.5f, 0, 270, -0.5f},  // landscape the other way round
      {12.5f, 0, -90, -0.5f},  // the same rotation written negative
      {0, 12.5f, 180, -0.5f},  // upside down
      {0, NAN, 0, 0},          // no reading
  };
  for (const TiltCase& c : cases)
    EXPECT_NEAR(tilt_steering(c.beta, c.gamma, c.angle), c.steer, 1e-5f)
        << c.beta << " " << c.gamma << " " << c.angle;
}

}  // namespace
}  // namespace rr::app

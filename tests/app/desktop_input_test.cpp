#include "app/platform/desktop_input.hpp"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace rr::app

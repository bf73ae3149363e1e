// Cars drive by the ground under their wheels: ice lengthens braking and lets a turn slide wide,
// drag slows a car in a puddle, heavy ground turns the wheels slower; plain ground is unchanged.
#include "platform/vehicle/ground_surface.hpp"

#include <gtest/gtest.h>

#include "platform/physics/box_collider.hpp"
#include "vehicle_fixture.hpp"

namespace rr::testing {
namespace {

struct Drive {
  float braking_distance = 0;
  float braking = 0;   // mean deceleration from the push's speed to a stop
  float sideways = 0;  // the turn's sideways acceleration
  float slip = 0;      // the most any wheel slid while turning
  float speed_after_push = 0;
  float steer_after_tenth = 0;
  std::string surface;
};

// One car on a ground of `grip` (none: plain): pushed for 4 s, braked to a stop; then a second
// car on the same ground turning at full lock.
Drive drive_on(const std::optional<SurfaceGrip>& grip) {
  Drive out;
  for (int part = 0; part < 2; ++part) {
    Engine e;
    ObjectRef arena = build_practice_arena(e, {250, 3});
    if (grip) {
      for (size_t i = 0; i < arena->child_count(); ++i) {
        GameObject* c = arena->child(i).get();
        if (c && c->name == "Ground") {
          auto& s = c->add_component<GroundSurface>();
          s.name = "test";
          s.grip = *grip;
        }
      }
    }
    ObjectRef obj =
        VehicleKit::of(e).spawn(make_car_template("c", {}), {0, 1, -200}, Quat::identity());
    auto& car = *obj->get_component<CarController>();
    if (part == 0) {
      car.set_input({1, 0, 0});
      run_for(e, 4);
      out.speed_after_push = car.speed();
      out.surface = car.wheel_contact(0).surface;
      Vec3 p0 = obj->position();
      car.set_input({0, 0, 1});
      run_until(e, 20, [&] { return car.speed() < 0.2f; });
      out.braking_distance = distance(obj->position(), p0);
      out.braking = out.speed_after_push * out.speed_after_push / (2 * out.braking_distance);
    } else {
      car.set_input({1, 0, 0});
      run_for(e, 2);
      car.set_input({0.3f, 1, 0});
      run_until(e, 1.5f, [&] {
        for (int w = 0; w < 4; ++w) out.slip = std::max(out.slip, car.wheel_contact(w).slip);
        return false;
      });
      float yaw0 = yaw_of(*obj);
      run_for(e, 0.1f);
      float turned = std::remainder(yaw_of(*obj) - yaw0, 360.0f);
      out.sideways = car.speed() * std::abs(turned) * kDegToRad / 0.1f;
      car.set_input({0, 0, 0});
      run_for(e, 1);
      car.set_input({0, 1, 0});
      run_for(e, 0.1f);
      out.steer_after_tenth = car.steer_angle();
    }
  }
  return out;
}

TEST(GroundSurface, eachGroundChangesHowACarDrives) {
  const Drive plain = drive_on(std::nullopt);
  const Drive neutral = drive_on(SurfaceGrip{});
  EXPECT_EQ(plain.surface, "");
  EXPECT_EQ(neutral.surface, "test") << "the wheel reports the ground it touches";
  EXPECT_NEAR(neutral.braking_distance, plain.braking_distance, 0.01f)
      << "a ground of all ones drives as plain ground";

  SurfaceGrip ice;
  ice.grip = 0.3f;
  ice.brake = 0.3f;
  const Drive on_ice = drive_on(ice);
  EXPECT_LT(on_ice.braking, 0.5f * plain.braking) << "braking takes longer";
  EXPECT_LT(on_ice.sideways, 0.6f * plain.sideways) << "the turn slides wide";
  EXPECT_GT(on_ice.slip, 1) << "and its tyres say so";

  SurfaceGrip puddle;
  puddle.drag = 0.9f;
  const Drive in_puddle = drive_on(puddle);
  EXPECT_LT(in_puddle.speed_after_push, 0.6f * plain.speed_after_push) << "drag slows it";

  SurfaceGrip heavy;
  heavy.steer = 0.5f;
  const Drive in_mud = drive_on(heavy);
  EXPECT_LT(std::abs(in_mud.steer_after_tenth), 0.7f * std::abs(plain.steer_after_tenth))
      << "the wheels turn slower";
}

}  // namespace
}  // namespace rr::testing

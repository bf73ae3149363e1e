// Cars on the practice arena for the vehicle tests.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/vehicle/ai_driver.hpp"
#include "platform/vehicle/car_collision.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/vehicle/car_template.hpp"
#include "platform/vehicle/practice_arena.hpp"
#include "platform/vehicle/vehicle_kit.hpp"

namespace rr::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

// Runs frames of one sixtieth of a second until `seconds` passed or `stop` says so; returns the
// seconds run.
template <class Stop>
float run_until(Engine& e, float seconds, Stop stop) {
  int frames = static_cast<int>(seconds / kFrame + 0.5f);
  for (int i = 0; i < frames; ++i) {
    e.frame(kFrame);
    if (stop()) return (i + 1) * kFrame;
  }
  return seconds;
}

inline void run_for(Engine& e, float seconds) {
  run_until(e, seconds, [] { return false; });
}

inline float yaw_of(const GameObject& g) {
  Vec3 f = g.forward();
  return std::atan2(f.x, f.z) * kRadToDeg;
}

class VehicleFixture : public ::testing::Test {
 protected:
  VehicleKit& kit() { return VehicleKit::of(engine); }

  void SetUp() override { build_practice_arena(engine, {arena_half_size, 3}); }

  CarController& spawn_car(const Vec3& at, float yaw, const CarSettings& s = {},
                           const char* tag = "Player", bool ai = false,
                           SpawnSwitches switches = {}) {
    Template t = make_car_template(tag, s, {.ai_driven = ai});
    ObjectRef car = kit().spawn(t, at, Quat::euler(0, yaw, 0), switches);
    car->tag = tag;
    // Settle on the springs.
    return *car->get_component<CarController>();
  }

  float arena_half_size = 60;
  Engine engine;
};

}  // namespace rr::testing

// No car leaves the arena whatever it drives over: every car of the catalogue, player's and
// rivals', driven at its top speed into, over and off every wall, corner, ramp and block of the
// layout, stays on the arena's floor plan every frame, by the walls alone (the rescue that would
// put it back is switched off).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "match/arena_floor_plan.hpp"
#include "match/car_rescue.hpp"
#include "match/countdown.hpp"
#include "match/custom_game_manager.hpp"
#include "match/match_config.hpp"
#include "match/train_controller.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/vehicle/ai_driver.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "progress/active_vehicle.hpp"
#include "scenes/gameplay_parts.hpp"
#include "scenes/scene_catalog.hpp"

namespace rr {
namespace {

constexpr float kArenaFrame = 1.0f / 60.0f;
constexpr float kRunSeconds = 4;

struct ArenaRun {
  std::string what;
  Vec3 from, toward;
};

float yaw_toward(const Vec3& from, const Vec3& to) {
  return std::atan2(to.x - from.x, to.z - from.z) * kRadToDeg;
}

// The point of the block nearest to `p` on the ground (the block turned by its yaw).
Vec3 nearest_on(const ArenaBlock& b, const Vec3& p) {
  ArenaLayout one;
  ArenaBlock area = b;
  one.bounds = {area};
  return ArenaFloorPlan::of(one).nearest_inside(p, 0);
}

// Runs of every target, each from inside the arena toward it, straight on and at a slant.
std::vector<ArenaRun> arena_runs(const ArenaLayout& layout, const ArenaFloorPlan& bounds) {
  std::vector<ArenaRun> out;
  const Vec3 middle = bounds.centre();
  auto toward = [&](const std::string& what, const Vec3& target, float back) {
    Vec3 d = middle - Vec3{target.x, 0, target.z};
    if (d.length() < 1) d = {0, 0, -1};
    d = d.normalized();
    Vec3 side = cross(Vec3::up(), d);
    for (float slant : {0.0f, 0.45f}) {
      Vec3 from = bounds.nearest_inside(target + (d + side * slant).normalized() * back, 4);
      out.push_back({what, from, target});
    }
  };
  for (size_t i = 0; i < layout.walls.size(); ++i)
    toward("wall " + std::to_string(i), nearest_on(layout.walls[i], middle), 45);
  const ArenaFloorPlan::Area& square = bounds.areas.front();
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f})
      toward("corner", {square.cx + sx * square.half_x, 0, square.cz + sz * square.half_z}, 50);
  for (size_t i = 0; i < layout.obstacles.size(); ++i)
    toward("block " + std::to_string(i), layout.obstacles[i].position, 40);
  for (size_t i = 0; i < layout.ramps.size(); ++i) {
    const ArenaBlock& r = layout.ramps[i];
    Vec3 rise = Quat::euler(0, r.yaw, 0) * Vec3{0, 0, 1};
    // Up the slope and off its top toward whatever lies beyond, and across it.
    out.push_back({"ramp " + std::to_string(i), bounds.nearest_inside(r.position - rise * 30, 4),
                   r.position + rise * 200});
    Vec3 across = cross(Vec3::up(), rise);
    out.push_back({"ramp " + std::to_string(i) + " across",
                   bounds.nearest_inside(r.position - across * 30, 4), r.position + across * 200});
  }
  return out;
}

TEST(ClosedArena, every_car_at_top_speed_stays_inside_against_every_wall_ramp_and_block) {
  CustomGameManager::reset();
  progress::active_object_idx = 0;
  Engine engine;
  install_scenes(engine);
  engine.prefs().set_int("Level", 0);
  engine.load_scene("GamePlay_687");
  engine.frame(kArenaFrame);
  MatchConfig config = load_match_config(data_dir());
  ArenaFloorPlan bounds = ArenaFloorPlan::of(config.arena);
  ASSERT_FALSE(bounds.areas.empty());
  CarRescue* rescue = engine.find_object_of_type<CarRescue>();
  ASSERT_NE(rescue, nullptr);
  rescue->set_enabled(false);
  // The match's clock would run out long before every run is driven.
  Countdown* clock = engine.find_object_of_type<Countdown>();
  ASSERT_NE(clock, nullptr);
  clock->timeLeft = 1e6f;
  VehicleKit& kit = VehicleKit::of(engine);
  auto input = std::make_shared<ManualInput>();
  input->state.throttle = 1;
  kit.set_input_source(input);
  // Only the car under test drives: the scene's own cars are set aside (not wrecked, which would
  // end the match and freeze it).
  for (const Ref<CarController>& c : kit.cars()) c->game_object().set_active(false);

  std::vector<CarSpec> cars = config.cars.player_cars;
  cars.insert(cars.end(), config.cars.rivals.begin(), config.cars.rivals.end());
  const std::vector<ArenaRun> all = arena_runs(config.arena, bounds);
  ASSERT_GT(all.size(), 40u);
  int checked = 0;
  float travelled = 0;  // by every car over every run: the runs drive, not stand
  for (const CarSpec& spec : cars) {
    Template car_template = gameplay::make_player_car_template(spec);
    for (const ArenaRun& run : all) {
      // The train is no wall: it would squeeze a car through one (the rescue's business, not
      // the walls').
      for (TrainController* t : engine.find_objects_of_type<TrainController>())
        t->game_object().set_active(false);
      SpawnSwitches on;
      on.register_as_player = true;
      ObjectRef car = kit.spawn(car_template, {run.from.x, 0.6f, run.from.z},
                                Quat::euler(0, yaw_toward(run.from, run.toward), 0), on);
      ASSERT_TRUE(car) << spec.name;
      auto* body = car->get_component<RigidBody>();
      ASSERT_NE(body, nullptr);
      body->set_velocity(car->forward() * spec.settings.top_speed);
      Vec3 last = car->position();
      for (int f = 0; f < static_cast<int>(kRunSeconds * 60); ++f) {
        engine.frame(kArenaFrame);
        ++checked;
        travelled += distance(car->position(), last);
        last = car->position();
        if (!bounds.contains(car->position())) {
          ADD_FAILURE() << spec.name << " left the arena driving at " << run.what << " from ("
                        << run.from.x << ", " << run.from.z << "): at (" << car->position().x
                        << ", " << car->position().y << ", " << car->position().z << ") after " << f
                        << " frames";
          break;
        }
      }
      engine.destroy_immediate(car);
    }
  }
  EXPECT_EQ(checked,
            static_cast<int>(cars.size() * all.size()) * static_cast<int>(kRunSeconds * 60));
  EXPECT_EQ(rescue->rescues(), 0);
  EXPECT_GT(travelled / static_cast<float>(cars.size() * all.size()), 30.0f);
}

}  // namespace
}  // namespace rr

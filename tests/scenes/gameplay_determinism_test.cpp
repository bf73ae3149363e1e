// A scripted match replayed twice from the same seed gives the same car positions, frame by frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "match/custom_game_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/vehicle/driver_input.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "progress/active_vehicle.hpp"
#include "scenes/scene_catalog.hpp"
#include "support/match_test_scene.hpp"

namespace rr {
namespace {

using testing::kFrame;
// Long enough for three full brake cycles of 300 frames and five steering cycles of 180.
constexpr int kFrames = 900;

struct Replay {
  uint64_t hash = 1469598103934665603ull;
  float player_travel = 0;
  float rivals_travel = 0;
  size_t cars = 0;

  void mix(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    // The result depends on byte order: each byte is xored in, then the whole is multiplied,
    // wrapping modulo 2^64.
    for (size_t i = 0; i < n; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  }
};

Replay play(uint64_t seed) {
  CustomGameManager::reset();
  progress::active_object_idx = 2;
  Engine engine;
  install_scenes(engine);
  engine.random().seed(seed);
  engine.prefs().set_int("Level", 5);
  auto input = std::make_shared<ManualInput>();
  VehicleKit::of(engine).set_input_source(input);
  // Seed, level and input source are all set before the load, so what the scene draws or reads
  // while it is built is already fixed.
  engine.load_scene("GamePlay_687");

  Replay run;
  std::vector<Vec3> start;
  for (int frame = 0; frame < kFrames; ++frame) {
    // A scripted drive: full throttle, weaving, a brake now and then.
    input->state.throttle = frame % 240 < 200 ? 1.0f : -0.5f;
    input->state.steer = frame % 180 < 90 ? 0.35f : -0.5f;
    // Brakes on frames 281 to 299 of each 300. At frame 281 the throttle is still full, as 281 %
    // 240 is 41, so both are down at once.
    input->state.brake = frame % 300 > 280 ? 1.0f : 0.0f;
    engine.frame(kFrame);
    auto cars = engine.find_objects_of_type<CarController>();
    if (frame == 0) {
      for (auto* car : cars) start.push_back(car->game_object().position());
      run.cars = cars.size();
    }
    // Samples frame 0 and every tenth after it: 90 samples in 900 frames.
    if (frame % 10 != 0) continue;
    for (auto* car : cars) {
      const GameObject& g = car->game_object();
      // The name goes in with the position, so a changed order or set of cars alters the hash too.
      run.mix(g.name.data(), g.name.size());
      const Vec3 p = g.position();
      run.mix(&p, sizeof p);
    }
  }
  auto cars = engine.find_objects_of_type<CarController>();
  // Cars are matched to their starts by index, which relies on the search keeping the order it had
  // at frame 0.
  for (size_t i = 0; i < cars.size() && i < start.size(); ++i) {
    float travel = distance(start[i], cars[i]->game_object().position());
    if (cars[i]->game_object().tag == "Player")
      run.player_travel = travel;
    else
      run.rivals_travel += travel;
  }
  return run;
}

TEST(GameplayDeterminism, ReplayGivesTheSameCarPositions) {
  Replay first = play(20240611);
  Replay second = play(20240611);
  EXPECT_GT(first.cars, 1u);
  EXPECT_GT(first.player_travel, 5.0f) << "the scripted drive moved the player's car";
  EXPECT_GT(first.rivals_travel, 5.0f) << "the AI cars drove";
  EXPECT_EQ(first.hash, second.hash);
  // Exact float equality, with no tolerance: a replay must agree to the last bit.
  EXPECT_EQ(first.player_travel, second.player_travel);
}

TEST(GameplayDeterminism, AnotherSeedGivesAnotherMatch) {
  EXPECT_NE(play(1).hash, play(2).hash);
}

}  // namespace
}  // namespace rr

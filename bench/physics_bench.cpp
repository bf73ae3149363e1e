// Cost of the match's physics: one fixed step of the physics world with every AI driver and car
// controller, for 1, 10 and 100 AI cars on the practice arena, and a whole 90 s match with 10 AI
// cars (the goal: well under 0.3 s of CPU on one core).
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/vehicle/car_template.hpp"
#include "platform/vehicle/practice_arena.hpp"
#include "platform/vehicle/vehicle_kit.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A player car and `rivals` AI cars hunting it, placed on a grid from the seeded generator.
std::unique_ptr<rr::Engine> make_match(int rivals) {
  auto e = std::make_unique<rr::Engine>();
  e->random().seed(42);
  float half = rivals > 20 ? 130.0f : 60.0f;
  rr::build_practice_arena(*e, {half, 3});
  auto& kit = rr::VehicleKit::of(*e);
  rr::CarSettings player_car;
  kit.spawn(rr::make_car_template("player", player_car), {0, 1, 0}, {}, {true, true, true})->tag =
      "Player";
  rr::CarTemplateOptions ai;
  ai.ai_driven = true;
  rr::Template rival = rr::make_car_template("rival", {}, ai);
  int per_row = 10;
  float spacing = (2 * half - 20) / per_row;
  for (int i = 0; i < rivals; ++i) {
    rr::Vec3 at{-half + 10 + spacing * (i % per_row), 1, -half + 10 + 8.0f * (i / per_row)};
    float yaw = e->random().range(0.0f, 360.0f);
    kit.spawn(rival, at, rr::Quat::euler(0, yaw, 0))->tag = "Rival";
  }
  // Settled on their springs and under way.
  for (int i = 0; i < 60; ++i) e->frame(kFrame);
  return e;
}

void BM_PhysicsAndAiStep(benchmark::State& state) {
  auto e = make_match(static_cast<int>(state.range(0)));
  for (auto _ : state) e->frame(kFrame);
  // Seconds per step, printed with an SI prefix ("47u" is 47 microseconds).
  state.counters["step_time"] =
      benchmark::Counter(static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["sim_s_per_wall_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PhysicsAndAiStep)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_Match90s(benchmark::State& state) {
  const int frames = static_cast<int>(90 / kFrame);
  for (auto _ : state) {
    state.PauseTiming();
    auto e = make_match(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    for (int i = 0; i < frames; ++i) e->frame(kFrame);
    state.PauseTiming();
    e.reset();
    state.ResumeTiming();
  }
  state.counters["sim_s_per_wall_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 90, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Match90s)->Arg(10)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();

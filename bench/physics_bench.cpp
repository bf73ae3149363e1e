// Cost of the match's physics: one frame of the physics world with every AI driver and car
// controller, for 1, 10 and 100 AI cars on the match's arena (data/match/arena.json) with a train
// crossing it, and a whole 90 s match with 10 AI cars (the goal: under 0.3 s of CPU on one
// core).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "match/arena_layout.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/vehicle/car_template.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "scenes/gameplay_parts.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

constexpr float kTrainSpeed = 30;
constexpr float kTrackEnd = 200;

// Drives the train along +x and puts it back at the start of the track at the end.
class BenchTrain : public rr::ComponentOf<BenchTrain> {
 public:
  static constexpr const char* kTypeName = "BenchTrain";
  void update() override {
    rr::GameObject& g = game_object();
    rr::Vec3 p = g.position() + g.forward() * (kTrainSpeed * engine().time().delta);
    if (p.x > kTrackEnd) p.x = -kTrackEnd;
    g.set_position(p);
  }
};

// The arena, a train, a player car and `rivals` AI cars hunting it, placed from the seeded
// generator around the arena's spawn points.
std::unique_ptr<rr::Engine> make_match(int rivals) {
  auto e = std::make_unique<rr::Engine>();
  e->random().seed(42);
  rr::ArenaLayout layout = rr::load_arena_layout(std::string(RR_DATA_DIR) + "/match/arena.json");
  rr::gameplay::build_arena(*e, layout);

  rr::ObjectRef train = e->create_object("Train");
  train->tag = "Train";
  train->set_position_and_rotation({-kTrackEnd, 1.75f, 0}, rr::Quat::euler(0, 90, 0));
  train->add_component<rr::BoxCollider>().size = {3, 3.5f, 30};
  train->add_component<rr::RigidBody>().is_kinematic = true;
  train->add_component<BenchTrain>();
  auto& kit = rr::VehicleKit::of(*e);
  kit.add_hazard_lane({train, 2.5f});

  kit.spawn(rr::make_car_template("player", {}), layout.player_start.position,
            layout.player_start.rotation(), {true, true, true})
      ->tag = "Player";
  rr::CarTemplateOptions ai;
  ai.ai_driven = true;
  rr::Template rival = rr::make_car_template("rival", {}, ai);
  for (int i = 0; i < rivals; ++i) {
    // A grid over the arena, jittered, so a hundred cars fit.
    float x = -70 + 14.0f * (i % 11) + e->random().range(-2.0f, 2.0f);
    float z = -65 + 12.0f * ((i / 11) % 11) + e->random().range(-2.0f, 2.0f);
    if (std::abs(z) < 4) z += 6;  // off the track
    float yaw = e->random().range(0.0f, 360.0f);
    kit.spawn(rival, {x, 0.8f, z}, rr::Quat::euler(0, yaw, 0))->tag = "Rival";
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

// Rendering figures: frames of a running match with 10 AI cars drawn at 1280x720 offscreen
// (Mesa's llvmpipe without a GPU), each timed from the start of the game's frame to the finished
// picture. Reports the median frame time over 600 frames, the 99th percentile and the median
// frames per second (goal: 60 fps or more and a 99th percentile under 16.7 ms on 2 cores).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/game_view.hpp"
#include "app/platform/sdl_window.hpp"
#include "app/render/render_target.hpp"
#include "match/game_manager_687.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "scenes/game_setup.hpp"

namespace rr::app {
namespace {

constexpr int kWidth = 1280, kHeight = 720, kFrames = 600, kRivals = 10;
constexpr float kStep = 1.0f / 60.0f;

// Brings the match's AI cars up to `count` from the level's templates and spawn points.
void fill_rivals(Engine& engine, int count) {
  auto* manager = engine.find_object_of_type<GameManager_687>();
  if (!manager || manager->EnemeyCar.empty() || manager->AISpawnPoints.empty()) return;
  VehicleKit& kit = VehicleKit::of(engine);
  for (size_t i = 0; static_cast<int>(engine.find_with_tag("Rival").size()) < count; ++i) {
    GameObject* point = manager->AISpawnPoints[i % manager->AISpawnPoints.size()].get();
    if (!point) break;
    Vec3 at = point->position() + Vec3{static_cast<float>(i % 3) * 4.0f, 0, 6.0f};
    kit.spawn(manager->EnemeyCar[i % manager->EnemeyCar.size()], at, point->rotation());
  }
}

void BM_MatchFrame(benchmark::State& state) {
  if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Log::set_stderr(false);
  SdlWindow window;
  WindowSettings ws;
  ws.hidden = true;
  ws.vsync = false;
  std::string error;
  if (!window.open(ws, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  GameView view;
  if (!view.init()) {
    state.SkipWithError("the renderer did not start");
    return;
  }
  Engine engine;
  GameOptions options;
  options.boot = false;
  start_game(engine, options);
  engine.prefs().set_int("Level", 9);
  engine.load_scene("GamePlay_687");
  for (int i = 0; i < 30; ++i) engine.frame(kStep);
  fill_rivals(engine, kRivals);
  const double rivals = static_cast<double>(engine.find_with_tag("Rival").size());
  for (int i = 0; i < 60; ++i) engine.frame(kStep);  // let the cars get going

  RenderTarget target(kWidth, kHeight);
  UiInput input;
  std::vector<double> ms, game_ms;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    engine.frame(kStep);
    game_ms.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() *
                      1000);
    target.bind();
    view.layout(engine, kWidth, kHeight, input);
    view.draw(engine, kWidth, kHeight, kStep, input);
    glFinish();  // the picture is done, not just queued
    double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(t);
    ms.push_back(t * 1000.0);
  }
  std::sort(ms.begin(), ms.end());
  std::sort(game_ms.begin(), game_ms.end());
  state.counters["game_ms"] = game_ms[game_ms.size() / 2];  // the game's own share
  double median = ms[ms.size() / 2];
  double p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  state.counters["rivals"] = rivals;  // at the start; some may be wrecked along the way
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = p99;
  state.counters["median_fps"] = 1000.0 / median;
  state.counters["draws"] = view.scene().stats().draws;
}
BENCHMARK(BM_MatchFrame)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rr::app

BENCHMARK_MAIN();

// Rendering figures: frames of a running match with 10 AI cars drawn offscreen (Mesa's llvmpipe
// without a GPU) at each quality level, at 1280x720 and at 1920x1080, each timed from the start
// of the game's frame to the finished picture. Reports the median frame time over 600 frames,
// the 99th percentile and `presented_fps`, the frames drawn over the time they took (goal: 120
// fps and a 99th percentile under 16.7 ms on 2 cores). Between match frames the same run draws
// a trivial full-screen scene (one clear and one flat triangle over the whole target):
// `vs_trivial` is the match's median over that one's, and `cpu_ms` is the median CPU time a
// match frame took over all the process's threads (the rasteriser's too): figures that stay
// comparable on a busy machine. The terrain rows play the same match on each terrain the mode
// screen offers, at the default quality: each has its own floor pattern, haze and weather.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/game_view.hpp"
#include "app/platform/sdl_window.hpp"
#include "app/render/render_quality.hpp"
#include "app/render/render_target.hpp"
#include "app/render/resolution_controller.hpp"
#include "flow/mode/mode_selection.hpp"
#include "match/fill_rivals.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "progress/preference_keys.hpp"
#include "scenes/game_setup.hpp"
#include "trivial_scene.hpp"

namespace rr::app {
namespace {

constexpr int kFrames = 600, kRivals = 10;
constexpr float kStep = 1.0f / 60.0f;

using Clock = std::chrono::steady_clock;
double ms_since(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// CPU time of every thread of the process (the rasteriser's too), in ms: what a frame costs
// whatever else the machine runs.
double process_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

double percentile(std::vector<double> v, double share) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size()) * share))];
}

// The stored "Mode" of each terrain row; the yard's is empty.
constexpr const char* kTerrainModes[] = {"", ModeSelection::kSandStorm, ModeSelection::kFrozen,
                                         ModeSelection::kMud};

void BM_MatchFrame(benchmark::State& state) {
  const auto quality = static_cast<Quality>(state.range(0));
  const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
  const char* mode = kTerrainModes[std::clamp<int64_t>(state.range(3), 0, 3)];
  state.SetLabel(std::string(quality_name(quality)) + " " + std::to_string(width) + "x" +
                 std::to_string(height) + " " + (*mode ? mode : "Yard"));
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
  TrivialScene trivial;
  if (!view.init() || !trivial.init()) {
    state.SkipWithError("the renderer did not start");
    return;
  }
  view.set_quality(quality);
  view.set_scale(quality_scale(quality));
  RenderTarget target(width, height);
  ResolutionController resolution;
  target.bind();
  resolution.set_stretch_ms(view.stretch_ms(width, height));
  Engine engine;
  GameOptions options;
  options.boot = false;
  start_game(engine, options);
  engine.prefs().set_int("Level", 9);
  engine.prefs().set_string(keys::kMode, mode);
  engine.load_scene("GamePlay_687");
  for (int i = 0; i < 30; ++i) engine.frame(kStep);
  const double rivals = fill_rivals(engine, kRivals);
  for (int i = 0; i < 60; ++i) engine.frame(kStep);  // let the cars get going

  UiInput input;
  std::vector<double> ms, cpu_ms, game_ms, trivial_ms, scales;
  for (auto _ : state) {
    auto t0 = Clock::now();
    double c0 = process_cpu_ms();
    engine.frame(kStep);
    game_ms.push_back(ms_since(t0));
    target.bind();
    view.layout(engine, width, height, input);
    view.draw(engine, width, height, kStep, input);
    glFinish();  // the picture is done, not just queued
    double t = ms_since(t0);
    cpu_ms.push_back(process_cpu_ms() - c0);
    state.SetIterationTime(t / 1000.0);
    ms.push_back(t);
    scales.push_back(view.scale());
    if (quality == Quality::Auto) view.set_scale(resolution.update(t));

    auto t1 = Clock::now();
    target.bind();
    trivial.draw(width, height);
    glFinish();
    trivial_ms.push_back(ms_since(t1));
  }
  double median = percentile(ms, 0.5), floor = percentile(trivial_ms, 0.5);
  state.counters["game_ms"] = percentile(game_ms, 0.5);  // the game's own share
  state.counters["rivals"] = rivals;  // at the start; some may be wrecked along the way
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = percentile(ms, 0.99);
  double total = 0;
  for (double t : ms) total += t;
  state.counters["presented_fps"] = total > 0 ? 1000.0 * static_cast<double>(ms.size()) / total : 0;
  state.counters["cpu_ms"] = percentile(cpu_ms, 0.5);
  state.counters["trivial_ms"] = floor;
  state.counters["vs_trivial"] = median / floor;
  state.counters["scale"] = percentile(scales, 0.5);
  state.counters["stretch_ms"] = resolution.stretch_ms();
  state.counters["draws"] = view.scene().stats().draws;
  state.counters["triangles"] = view.scene().stats().triangles;
}
BENCHMARK(BM_MatchFrame)
    ->ArgNames({"quality", "width", "height", "terrain"})
    ->ArgsProduct({{static_cast<int>(Quality::Low), static_cast<int>(Quality::Medium),
                    static_cast<int>(Quality::High), static_cast<int>(Quality::Auto)},
                   {1280},
                   {720},
                   {0}})
    ->ArgsProduct({{static_cast<int>(Quality::Low), static_cast<int>(Quality::Medium),
                    static_cast<int>(Quality::High), static_cast<int>(Quality::Auto)},
                   {1920},
                   {1080},
                   {0}})
    ->ArgsProduct({{static_cast<int>(Quality::Auto)}, {1280}, {720}, {1, 2, 3}})
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rr::app

BENCHMARK_MAIN();

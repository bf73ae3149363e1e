// The window's floor: the trivial scene (one clear, one flat full-screen triangle) drawn and
// presented in a real window as fast as it goes, timed start to start like the game's frames.
// bench/window_bench.sh runs it next to the match, in the same X server on the same cores, and
// reports the match as a ratio to it. BENCH_SIZE (1280x720) sets the window; BENCH_FLOOR_LOG=FILE
// writes one "seconds ms" line a frame there, as the game's frame log does.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/platform/sdl_window.hpp"
#include "platform/engine/log.hpp"
#include "trivial_scene.hpp"

namespace rr::app {
namespace {

constexpr int kFrames = 1200;

using Clock = std::chrono::steady_clock;

double percentile(std::vector<double> v, double share) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size()) * share))];
}

void BM_WindowFloor(benchmark::State& state) {
  int width = 1280, height = 720;
  if (const char* size = getenv("BENCH_SIZE");
      size && std::sscanf(size, "%dx%d", &width, &height) != 2) {
    state.SkipWithError("BENCH_SIZE: expected WIDTHxHEIGHT");
    return;
  }
  bool shown = getenv("DISPLAY") || getenv("WAYLAND_DISPLAY");
  if (!shown) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Log::set_stderr(false);
  SdlWindow window;
  WindowSettings ws;
  ws.width = width;
  ws.height = height;
  ws.min_width = ws.min_height = 1;
  ws.hidden = !shown;
  ws.vsync = false;
  std::string error;
  if (!window.open(ws, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  TrivialScene trivial;
  if (!trivial.init()) {
    state.SkipWithError("the trivial scene did not compile");
    return;
  }
  FILE* log = nullptr;
  if (const char* path = getenv("BENCH_FLOOR_LOG")) log = std::fopen(path, "w");
  std::vector<double> ms;
  auto first = Clock::now(), last = first;
  for (auto _ : state) {
    int w = width, h = height;
    window.drawable_size(w, h);
    trivial.draw(w, h);
    window.swap();
    auto now = Clock::now();
    double t = std::chrono::duration<double, std::milli>(now - last).count();
    last = now;
    state.SetIterationTime(t / 1000.0);
    ms.push_back(t);
    if (log)
      std::fprintf(log, "%.4f %.3f\n", std::chrono::duration<double>(now - first).count(), t);
  }
  if (log) std::fclose(log);
  double span = std::chrono::duration<double>(last - first).count();
  state.counters["presented_fps"] = span > 0 ? static_cast<double>(ms.size()) / span : 0;
  state.counters["median_ms"] = percentile(ms, 0.5);
  state.counters["p99_ms"] = percentile(ms, 0.99);
}
BENCHMARK(BM_WindowFloor)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rr::app

BENCHMARK_MAIN();

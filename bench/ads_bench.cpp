// SDK events raised on 8 threads, 100,000 in all, each handed to the main thread the way the ad
// manager's handlers do (the handler only queues a step) and handled there by the per-frame drain.
// Modes: 0 drains the queue while the threads raise, 1 the same through engine frames, 2 raises
// everything first and then drains (the drain alone). Reports the drain's cost per event, and
// checks that every event was handled, on the main thread, in the order its thread raised it.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/ads_sdk/ads_sdk_service.hpp"
#include "platform/ads_sdk/scripted_ads_sdk.hpp"
#include "platform/engine/engine.hpp"

namespace {

constexpr int kThreads = 8;
constexpr int kEvents = 100000;
constexpr int kPerThread = kEvents / kThreads;

void BM_SdkEventsDrainedOnTheMainThread(benchmark::State& state) {
  rr::Engine engine;
  rr::ScriptedAdsSdk& sdk = rr::use_scripted_ads_sdk(engine);
  // 0: drain the queue while the threads raise; 1: the same through engine frames; 2: the threads
  // raise everything first, then frames drain it (the cost of the drain alone).
  const int mode = static_cast<int>(state.range(0));
  const bool through_frames = mode != 0;
  size_t frames = 0;
  for (auto _ : state) {
    // One event per thread, each raised from its own SDK thread.
    std::vector<rr::SdkEvent<int>> events(kThreads);
    std::vector<int> next(kThreads, 0);
    std::atomic<bool> out_of_order{false};
    std::atomic<int> handled{0};
    const auto main = std::this_thread::get_id();
    auto queue = sdk.main_thread_queue();
    for (int t = 0; t < kThreads; ++t) {
      events[t] += [queue, t, &next, &out_of_order, &handled, main](int i) {
        queue->post([t, i, &next, &out_of_order, &handled, main] {
          if (next[t] != i || std::this_thread::get_id() != main) out_of_order = true;
          next[t] = i + 1;
          handled.fetch_add(1, std::memory_order_relaxed);
        });
      };
    }
    std::vector<std::thread> raisers;
    for (int t = 0; t < kThreads; ++t)
      raisers.emplace_back([&events, t] {
        for (int i = 0; i < kPerThread; ++i) events[t].raise(i);
      });
    if (mode == 2)
      for (auto& r : raisers) r.join();
    double drain_seconds = 0;
    while (handled.load(std::memory_order_relaxed) < kEvents) {
      const auto start = std::chrono::steady_clock::now();
      if (through_frames) {
        engine.frame(1.0f / 60.0f);
      } else {
        queue->drain();
      }
      drain_seconds +=
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      ++frames;
    }
    if (mode != 2)
      for (auto& r : raisers) r.join();
    if (out_of_order)
      state.SkipWithError("an event was handled out of order or off the main thread");
    state.SetIterationTime(drain_seconds);
  }
  state.SetItemsProcessed(state.iterations() * kEvents);
  state.counters["drain_ns_per_event"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kEvents),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["drains_per_run"] =
      static_cast<double>(frames) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_SdkEventsDrainedOnTheMainThread)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("mode")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

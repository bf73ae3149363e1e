// Engine figures: a preference read (goal: under 50 ns), a durable preference write, and one
// engine frame with 1,000 components and 10,000 pending timed calls.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/preference_store.hpp"

namespace rr {
namespace {

// The keys the game keeps, so reads search a store of realistic size.
const char* const kKeys[] = {"FirstTimeInGame",
                             "TotalEarning",
                             "Vehicle1",
                             "Vehicle2",
                             "Vehicle3",
                             "Vehicle4",
                             "Vehicle5",
                             "Vehicle6",
                             "Vehicle7",
                             "Vehicle8",
                             "Vehicle9",
                             "Vehicle10",
                             "UnlockedLevel",
                             "Level",
                             "Earning",
                             "GameOver",
                             "Mode",
                             "Sound",
                             "Music",
                             "Controls",
                             "Graphics",
                             "UnlockWeapon",
                             "Showing2XRewarded"};

// Gives the 23 keys the values 1 to 23 in list order, so TotalEarning holds 2 and every key a
// benchmark reads is present.
void fill(PreferenceStore& s) {
  int i = 0;
  for (const char* k : kKeys) s.set_int(k, ++i);
}

// A temporary directory that lives as long as the object. Declare it before the store that uses
// it: locals are destroyed in reverse order, so the store goes before its directory is removed.
class BenchDir {
 public:
  BenchDir() {
    std::string t = (std::filesystem::temp_directory_path() / "rr-bench-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so it needs the string's own writable buffer, and
    // path_ is set only once the directory exists.
    if (mkdtemp(t.data())) path_ = t;
  }
  ~BenchDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
  }
  std::string file(const char* name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

void BM_PreferenceRead(benchmark::State& state) {
  PreferenceStore s;
  fill(s);
  for (auto _ : state) benchmark::DoNotOptimize(s.get_int("TotalEarning"));
}
BENCHMARK(BM_PreferenceRead);

void BM_PreferenceReadOfEveryKey(benchmark::State& state) {
  PreferenceStore s;
  fill(s);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.get_int(kKeys[i]));
    // Steps through the keys and wraps after the last, so the figure averages over all their
    // positions instead of resting on one key.
    i = (i + 1) % std::size(kKeys);
  }
}
BENCHMARK(BM_PreferenceReadOfEveryKey);

void BM_DurablePreferenceWrite(benchmark::State& state) {
  BenchDir dir;
  auto s = PreferenceStore::open(dir.file("prefs.sqlite"));
  if (!s) {
    state.SkipWithError("cannot open a store file");
    return;
  }
  fill(*s);
  int32_t v = 0;
  // Counting up makes each write differ from the value stored before it: fill left 2, then come 1,
  // 2, 3.
  for (auto _ : state) s->set_int("TotalEarning", ++v);
}
BENCHMARK(BM_DurablePreferenceWrite)->Unit(benchmark::kMicrosecond);

void BM_DurablePurchaseTransaction(benchmark::State& state) {
  BenchDir dir;
  auto s = PreferenceStore::open(dir.file("prefs.sqlite"));
  if (!s) {
    state.SkipWithError("cannot open a store file");
    return;
  }
  fill(*s);
  int32_t v = 0;
  for (auto _ : state) {
    // Opened and committed inside the loop, so each iteration pays for a whole transaction around
    // two writes.
    PreferenceStore::Transaction t(*s);
    s->set_int("TotalEarning", ++v);
    s->set_int("Vehicle3", v & 1);
    t.commit();
  }
}
BENCHMARK(BM_DurablePurchaseTransaction)->Unit(benchmark::kMicrosecond);

// A component with a little per-frame work and timed calls that schedule themselves again, so the
// number pending stays constant while some fire every frame.
class Busy : public ComponentOf<Busy> {
 public:
  static constexpr const char* kTypeName = "Busy";
  static void describe(TypeBuilder<Busy>& t) { t.op("Tick", &Busy::Tick); }
  float phase = 0;
  uint32_t seed = 1;
  void update() override { phase += engine().time().delta; }
  // Schedules exactly one successor for each call that fires, which is what holds the pending
  // number steady.
  void Tick() { invoke("Tick", next_delay()); }
  float next_delay() {
    // Unsigned arithmetic wraps modulo 2^32, so the sequence is the same on every run for a given
    // seed.
    seed = seed * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly and scale to a delay between 1 and about 10 seconds.
    // Seed 1 becomes 1015568748, whose top bits are 3967065, giving about 3.13 s. With a mean near
    // 5.5 s, 10,000 pending calls fire roughly 30 times per frame at 60 frames a second.
    return 1.0f + static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 9.0f;
  }
};

void BM_EngineFrame(benchmark::State& state) {
  const int components = static_cast<int>(state.range(0));
  const int timed_calls = static_cast<int>(state.range(1));
  Log::set_stderr(false);
  Engine engine;
  std::vector<Busy*> all;
  for (int i = 0; i < components; ++i) {
    ObjectRef o = engine.create_object("busy" + std::to_string(i));
    Busy& b = o->add_component<Busy>();
    // Distinct non-zero seeds give the components different delays, so their calls don't all fall
    // due together.
    b.seed = static_cast<uint32_t>(i + 1);
    all.push_back(&b);
  }
  engine.flush_creation();
  // Deals the calls out in turn: 10,000 over 1,000 components starts ten chains on each, and 0
  // starts none.
  for (int i = 0; i < timed_calls; ++i) all[static_cast<size_t>(i) % all.size()]->Tick();
  // One frame runs untimed, so first-frame work stays out of the figure.
  engine.frame(1.0f / 60);
  for (auto _ : state) engine.frame(1.0f / 60);
  state.counters["pending"] = static_cast<double>(engine.pending_timed_calls());
  Log::set_stderr(true);
}
BENCHMARK(BM_EngineFrame)->Args({1000, 10000})->Args({1000, 0})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rr

BENCHMARK_MAIN();

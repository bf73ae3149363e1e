// The share of matches a new player wins on each level: the demo autopilot in its novice setting
// plays every level for a range of seeds, headless, and the wins are counted.
//   bench_difficulty_bench [--levels A:B] [--seeds A:B] [--full-skill] [--benchmark_* ignored]
// prints one line per level: "level L: W of N won (P %)" plus how the lost ones were lost. The
// table over 200 seeds comes from bench/difficulty.sh, which runs seed ranges side by side.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "match/game_manager_687.hpp"
#include "match/health_player.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "scenario/demo_autopilot.hpp"
#include "scenario/scenario_runner.hpp"

namespace {

enum class Outcome { Won, Wrecked, TimeUp, Unfinished };

Outcome play(int level, uint64_t seed, bool novice) {
  std::ostringstream out, err;
  rr::scenario::ScenarioRunner runner(rr::scenario::scenario_game_setup, out, err);
  std::string script = "seed " + std::to_string(seed) + "\npref int Level " +
                       std::to_string(level) + "\nload GamePlay_687\nframes 1\n";
  if (runner.run_text(script, "difficulty") != rr::scenario::kPassed) {
    std::fprintf(stderr, "level %d seed %llu: %s\n", level + 1,
                 static_cast<unsigned long long>(seed), err.str().c_str());
    return Outcome::Unfinished;
  }
  rr::Engine& e = *runner.engine();
  auto settings = novice ? rr::scenario::AutopilotSettings::novice(seed * 7919 + 17)
                         : rr::scenario::AutopilotSettings{};
  auto pilot = std::make_shared<rr::scenario::DemoAutopilot>(e, settings);
  rr::VehicleKit::of(e).set_input_source(pilot);
  auto* manager = rr::GameManager_687::instance.get();
  if (!manager) return Outcome::Unfinished;
  float limit = manager->missiondata[static_cast<size_t>(level)].matchtime + 40;
  bool player_gone = false;
  for (float t = 0; t < limit; t += 1.0f / 60) {
    e.frame(1.0f / 60);
    manager = rr::GameManager_687::instance.get();
    if (!manager) return Outcome::Unfinished;
    bool alive = false;
    for (rr::HealthPlayer* h : e.find_objects_of_type<rr::HealthPlayer>())
      if (h->game_object().tag == "Player" && h->CurrentHealth > 0) alive = true;
    player_gone = player_gone || !alive;
    if (manager->Success_Store && manager->Success_Store->active_in_hierarchy())
      return Outcome::Won;
    if (manager->Fail_Store && manager->Fail_Store->active_in_hierarchy())
      return player_gone ? Outcome::Wrecked : Outcome::TimeUp;
  }
  return Outcome::Unfinished;
}

bool range(const char* text, int& a, int& b) {
  return std::sscanf(text, "%d:%d", &a, &b) == 2 && a <= b;
}

}  // namespace

int main(int argc, char** argv) {
  int level_a = 1, level_b = 10, seed_a = 1, seed_b = 10;
  bool novice = true;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--levels" && i + 1 < argc) {
      if (!range(argv[++i], level_a, level_b)) return 2;
    } else if (a == "--seeds" && i + 1 < argc) {
      if (!range(argv[++i], seed_a, seed_b)) return 2;
    } else if (a == "--full-skill") {
      novice = false;
    } else if (a.rfind("--benchmark", 0) != 0) {
      std::fprintf(stderr, "usage: %s [--levels A:B] [--seeds A:B] [--full-skill]\n", argv[0]);
      return 2;
    }
  }
  rr::Log::set_stderr(false);
  for (int level = level_a; level <= level_b; ++level) {
    int won = 0, wrecked = 0, time_up = 0, unfinished = 0;
    for (int seed = seed_a; seed <= seed_b; ++seed) {
      switch (play(level - 1, static_cast<uint64_t>(seed), novice)) {
        case Outcome::Won:
          ++won;
          break;
        case Outcome::Wrecked:
          ++wrecked;
          break;
        case Outcome::TimeUp:
          ++time_up;
          break;
        case Outcome::Unfinished:
          ++unfinished;
          break;
      }
    }
    int n = seed_b - seed_a + 1;
    std::printf("level %d: %d of %d won (%.0f %%), wrecked %d, time up %d, unfinished %d\n", level,
                won, n, 100.0 * won / n, wrecked, time_up, unfinished);
    std::fflush(stdout);
  }
  return 0;
}

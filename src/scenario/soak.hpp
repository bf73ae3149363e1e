// The monkey soak: plays the real game from boot, headless, through what a player can reach on
// the screen (the window's own idea of a visible, interactable, uncovered control), driving,
// firing, switching weapons, pausing, pressing back and waiting at random from a seeded
// generator, with the simulated ad network (random fills) and the player closing ads early at
// random. After every frame it checks SoakInvariants and that the game is never stuck (for 15 s
// of play nothing to press and no scene loaded); the first break ends the run.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/engine/handles.hpp"

namespace rr {
class Engine;
}

namespace rr::scenario {

// What the front end lets a player reach, as the window itself finds it.
struct SoakScreen {
  // The buttons and sliders a player could press now: on an active object, interactable, not
  // under anything drawn over them.
  std::function<std::vector<ObjectRef>(Engine&)> controls;
  // The back key (Esc) as the window handles it.
  std::function<void(Engine&)> back;
};

struct SoakOptions {
  uint64_t seed = 1;
  double minutes = 10;     // of play
  bool print_log = false;  // the engine log on standard output as it grows
  std::string prefs_path;  // the store file, kept between the app's starts; empty: in memory
};

// How far the run got.
struct SoakFigures {
  int matches = 0, won = 0, lost = 0;
  int highest_level = 0;  // 1-based, of the matches started; 0 for none
  bool game_over_screen = false;
};

struct SoakReport {
  bool ok = true;
  std::string failure;  // what broke, when something did
  uint64_t frames = 0;
  double seconds = 0;  // of play, ads on screen included
  int app_starts = 0;  // the player quits now and then and starts the game again
  SoakFigures figures;
  int presses = 0;
  int ads_closed_early = 0;
  std::vector<std::string> last_log;  // the last log lines, on a failure
};

// Without a stuck screen for this long (of play) something can be pressed or a scene loads.
inline constexpr double kStuckSeconds = 15;

// Plays the run on engines of its own (a new one each time the player quits and starts the game
// again, with the same store).
SoakReport run_soak(const SoakOptions& options, const SoakScreen& screen);
void print_soak_report(std::ostream& out, const SoakOptions& options, const SoakReport& report);

// `railyard soak --seed N --minutes M [--log]` (the app's command line reads the options): 0
// when every check held, 1 when one broke.
int soak_main(const SoakOptions& options, const SoakScreen& screen);

}  // namespace rr::scenario

// `railyard soak`: the monkey soak's run and its report.
#include "scenario/soak.hpp"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "match/custom_game_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/preference_store.hpp"
#include "scenario/soak_invariants.hpp"
#include "scenario/soak_player.hpp"
#include "scenes/game_setup.hpp"

namespace rr::scenario {

namespace {

// Play time is counted in these fixed steps, not by the wall clock: one minute of play is 3600
// steps however long they take to run.
constexpr double kFrame = 1.0 / 60.0;
// Finding what is on screen lays the whole UI out; a few times a second is enough to tell stuck.
constexpr int kScreenCheckFrames = 15;
constexpr size_t kLastLogLines = 30;

// The size is compared before subtracting because it is unsigned: with 12 lines captured the start
// is 0, with 100 it is 70.
std::vector<std::string> last_lines(const LogCapture& log) {
  std::vector<std::string> all = log.lines();
  const size_t from = all.size() > kLastLogLines ? all.size() - kLastLogLines : 0;
  return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
}

}  // namespace

// The outer loop runs once per start of the app, the inner one once per step. Quitting leaves only
// the inner loop; running out of time or a failure ends both.
SoakReport run_soak(const SoakOptions& options, const SoakScreen& screen) {
  LogCapture log;
  SoakReport report;
  // The player's store outlives the app: quitting and starting again keeps the progress.
  std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();
  if (!options.prefs_path.empty()) {
    std::string error, note;
    std::unique_ptr<PreferenceStore> file =
        PreferenceStore::open(options.prefs_path, &error, &note);
    if (!file) {
      // Returns before any engine exists, so the report shows 0 frames and 0 app starts.
      report.ok = false;
      report.failure = "the store " + options.prefs_path + " cannot be opened: " + error;
      return report;
    }
    prefs = std::move(file);
  }
  const double end = options.minutes * 60;
  double now = 0;
  // Handed to each start's invariants and read back when that start ends, so matches and wins add
  // up over the whole run.
  SoakFigures figures;
  // Only records the failure, stamped with the current frame and time; the caller still has to
  // break out of the frame loop.
  auto fail = [&](const std::string& what) {
    char when[64];
    std::snprintf(when, sizeof when,
                  "frame %llu (%.2f s of play): ", static_cast<unsigned long long>(report.frames),
                  now);
    report.ok = false;
    report.failure = when + what;
    report.last_log = last_lines(log);
  };

  while (now < end && report.ok) {
    // A fresh start of the app, as after the player quit: nothing but the store is kept.
    CustomGameManager::reset();
    Engine engine;
    GameOptions game;
    // Read before app_starts goes up, while the player's seed below is read after it: with seed 1
    // the first start gives the game 1 and the player 7919 + 1 = 7920, the second gives 2 and
    // 7921.
    game.seed = options.seed + static_cast<uint64_t>(report.app_starts);
    game.prefs = prefs;
    game.ads = AdsMode::Simulated;
    game.record_device = true;
    start_game(engine, game);
    ++report.app_starts;
    SoakInvariants invariants(engine, figures);
    SoakPlayer player(engine, screen,
                      options.seed * 7919 + static_cast<uint64_t>(report.app_starts));
    double last_progress = now;
    uint64_t loads = invariants.scene_loads();
    // Lines logged while the game was starting are skipped: they are neither printed nor handed to
    // the invariants.
    size_t log_seen = log.size();
    // The game stands still under a full-screen ad, as on a phone; the player watches it and
    // closes it (closing is always in reach).
    Device& device = engine.device();
    device.set_stands_still_under_cover(true);
    device.set_cover_time_keeper([&player](double dt) { player.watch_ad(dt); });

    while (now < end && !device.quit_requested()) {
      const bool covered = device.game_stands_still();
      // Under an ad the player gets no ordinary turn; it acts through watch_ad instead.
      if (!covered) player.step(now);
      const bool stepped = engine.step(static_cast<float>(kFrame));
      // Time moves on even when the step did not run, so ads use up the run's minutes.
      now += kFrame;
      // Without a step there is no frame to count or check, and resetting the progress time keeps
      // a long ad from being taken for a stuck screen.
      if (!stepped) {
        last_progress = now;
        continue;
      }
      ++report.frames;

      std::vector<std::string> fresh = log.lines_from(log_seen);
      log_seen += fresh.size();
      if (options.print_log)
        for (const std::string& l : fresh) std::cout << l << "\n";
      // The invariants compare each frame with the one before and look for the reward line among
      // this frame's log lines, so they must run after every step with exactly the fresh lines.
      if (std::string broke = invariants.after_frame(fresh); !broke.empty()) {
        fail(broke);
        break;
      }
      // A scene load counts as progress at once; otherwise the controls are looked up every 15th
      // frame, four times per second of play.
      if (invariants.scene_loads() != loads) {
        loads = invariants.scene_loads();
        last_progress = now;
      } else if (report.frames % kScreenCheckFrames == 0 && !screen.controls(engine).empty()) {
        last_progress = now;
      }
      if (now - last_progress > kStuckSeconds) {
        char scale[32];
        std::snprintf(scale, sizeof scale, "%g", static_cast<double>(engine.time_scale()));
        fail("stuck: for " + std::to_string(static_cast<int>(kStuckSeconds)) +
             " s nothing on screen could be pressed and no scene loaded (scene \"" +
             engine.active_scene_name() + "\", time scale " + scale + ")");
        break;
      }
    }
    // Also reached after a failure, since the break leaves only the inner loop, so the failing
    // start's figures and presses are still in the report.
    figures = invariants.figures();
    report.presses += player.presses();
    report.ads_closed_early += player.ads_closed_early();
  }
  report.seconds = now;
  report.figures = figures;
  return report;
}

void print_soak_report(std::ostream& out, const SoakOptions& options, const SoakReport& report) {
  char line[512];
  std::snprintf(line, sizeof line,
                "# soak seed %llu: %.1f s of play, %llu frames, %d app starts, %d presses, %d ads "
                "closed early, %d matches (%d won, %d lost), highest level %d, game over screen "
                "%s: %s\n",
                static_cast<unsigned long long>(options.seed), report.seconds,
                static_cast<unsigned long long>(report.frames), report.app_starts, report.presses,
                report.ads_closed_early, report.figures.matches, report.figures.won,
                report.figures.lost, report.figures.highest_level,
                report.figures.game_over_screen ? "yes" : "no", report.ok ? "ok" : "FAILED");
  out << line;
  if (report.ok) return;
  out << "soak failed: seed " << options.seed << ", " << report.failure << "\n";
  out << "last log lines:\n";
  for (const std::string& l : report.last_log) out << "  " << l << "\n";
}

int soak_main(const SoakOptions& options, const SoakScreen& screen) {
  // Keeps the engine's log off standard error during the run; the lines reach the user through
  // print_log or the report's last lines.
  Log::set_stderr(false);
  const SoakReport report = run_soak(options, screen);
  Log::set_stderr(true);
  print_soak_report(std::cout, options, report);
  return report.ok ? 0 : 1;
}

}  // namespace rr::scenario

// `railyard demo`: a run of the game without a window, printed as it goes. Each step leads to the
// next screen as a player would, through the screens' own buttons and operations; a step whose
// screen is not there ends the run, and the closing summary says how far it got.
#include "scenario/headless_demo.hpp"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "hud/level_complete_dialog_687.hpp"
#include "hud/level_failed_dialog_687.hpp"
#include "hud/level_reward.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/preference_store.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "progress/preference_keys.hpp"
#include "progress/scene_names.hpp"
#include "scenario/demo_match_watch.hpp"
#include "scenario/scenario_main.hpp"
#include "scenario/script_values.hpp"

namespace rr::scenario {

namespace {

// The boot scene waits 8 s before the menu; allow for it and a little more.
constexpr float kBootTimeout = 10.0f;
// The menu's and the result dialogs' advertising breaks last 3 s of play; the level list's play
// 1 s. The game stands still while the break's full-screen ad is up (up to 8 s on the simulated
// network), which the wait counts too.
constexpr float kBreakTimeout = 15.0f;
// A match lasts at most its clock (120 s in the missions, 10 s more per checkpoint) and the
// outcome's 1 s; the autopilot ends most far sooner.
constexpr float kMatchTimeout = 300.0f;
// The level list's button of the first level.
constexpr const char* kFirstLevelButton = "LevelSelection_687.levelsHolder[0]";

bool shown(Component* c) {
  return c && c->is_active_and_enabled();
}

bool dialog_shown(Engine& engine) {
  return shown(engine.find_object_of_type<LevelCompleteDialog_687>()) ||
         shown(engine.find_object_of_type<LevelFailedDialog_687>());
}

// The reward the level-complete dialog wrote to the log ("reward :1200").
std::optional<int> logged_reward(const std::vector<std::string>& lines) {
  for (auto it = lines.rbegin(); it != lines.rend(); ++it)
    if (it->rfind(kRewardLine, 0) == 0)
      return parse_int(it->substr(std::string(kRewardLine).size()));
  return std::nullopt;
}

bool stop(DemoRun& run, const std::string& why) {
  run.say(why);
  return false;
}

bool play_match(DemoRun& run) {
  Engine& e = run.engine();
  DemoSummary& summary = run.summary();
  DemoMatchWatch watch(run);
  bool ended = run.run_until(
      [&] {
        watch.look();
        return dialog_shown(e);
      },
      kMatchTimeout);
  summary.destroyed_cars = watch.destroyed_cars();
  summary.checkpoints = watch.checkpoints();
  run.remove_autopilot();
  if (!ended) return stop(run, "the match did not end");
  summary.outcome = shown(e.find_object_of_type<LevelCompleteDialog_687>()) ? "won" : "lost";
  // The failed dialog pays nothing.
  summary.reward = summary.outcome == "won" ? logged_reward(run.log_lines()) : 0;
  run.say("the result dialog: level " + summary.outcome);
  return true;
}

std::vector<DemoStep> demo_steps() {
  return {
      {"boot",
       [](DemoRun& run) {
         run.advance(0.5f);
         return true;
       }},
      {"accept the privacy policy",
       [](DemoRun& run) {
         if (!run.call_if_present("PrivacyListener", "AcceptPolicy"))
           run.say("no privacy panel to accept: consent was given on an earlier run");
         return true;
       }},
      {"wait for the main menu",
       [](DemoRun& run) {
         if (run.wait_for_scene(scenes::kMainMenu, kBootTimeout)) return true;
         return stop(run, "still in \"" + run.engine().active_scene_name() + "\"");
       }},
      {"press Play in the main menu",
       [](DemoRun& run) {
         run.advance(1.5f);  // the buttons slide in
         if (!run.call_if_present("MainMenuScript_687", "Play")) return stop(run, "no Play");
         if (run.wait_for_scene(scenes::kGarage, kBreakTimeout)) return true;
         return stop(run, "the garage did not open");
       }},
      {"open the level list with the garage's play control",
       [](DemoRun& run) {
         run.advance(0.5f);
         if (!run.click_if_present("VehicleSelection_687.playButton"))
           return stop(run, "the shown car is not owned");
         run.advance(2.6f);  // the first page springs in
         return true;
       }},
      {"choose level 1 and play",
       [](DemoRun& run) {
         if (!run.click_if_present(kFirstLevelButton)) return stop(run, "level 1 is locked");
         run.summary().level = run.engine().prefs().get_int(keys::kLevel);
         if (!run.click_if_present("LevelSelection_687.PlayButton")) return stop(run, "no play");
         if (run.wait_for_scene(scenes::kGamePlay, kBreakTimeout)) return true;
         return stop(run, "the match did not start");
       }},
      {"hand the player's car to the autopilot",
       [](DemoRun& run) {
         Engine& e = run.engine();
         if (!run.run_until([&] { return bool(VehicleKit::of(e).active_player_vehicle()); }, 2.0f))
           return stop(run, "no player car in the arena");
         run.install_autopilot();
         return true;
       }},
      {"play until the match ends", play_match},
      {"back to the garage",
       [](DemoRun& run) {
         run.advance(1.0f);
         if (run.summary().outcome == "won") {
           if (!run.click_if_present("LevelCompleteDialog_687.NextButton"))
             return stop(run, "no Next");
         } else {
           // The failed dialog has no way onward: home, and the menu's Play to the garage.
           if (!run.call_if_present("LevelFailedDialog_687", "GoHome")) return stop(run, "no Home");
           if (!run.wait_for_scene(scenes::kMainMenu, kBreakTimeout))
             return stop(run, "the main menu did not open");
           run.advance(1.5f);
           if (!run.call_if_present("MainMenuScript_687", "Play")) return stop(run, "no Play");
         }
         if (run.wait_for_scene(scenes::kGarage, kBreakTimeout)) return true;
         return stop(run, "still in \"" + run.engine().active_scene_name() + "\"");
       }},
  };
}

}  // namespace

bool play_demo(Engine& engine, const GameOptions& options, std::ostream& out,
               DemoSummary* summary) {
  DemoRun run(engine, out);
  run.say(std::string("Railyard Rumble headless demo (seed ") + std::to_string(options.seed) +
          ", ads " + ads_mode_name(options.ads) + ", store " +
          (options.prefs_path.empty() ? "in memory" : options.prefs_path) + ")");
  start_game(engine, options);
  bool all = true;
  for (const DemoStep& step : demo_steps()) {
    run.say(step.title);
    if (!step.run(run)) {
      run.summary().stopped_at = step.title;
      all = false;
      break;
    }
  }
  run.print_summary();
  if (summary) *summary = run.summary();
  return all;
}

int demo_main(const DemoArgs& args) {
  GameOptions options;
  options.ads = AdsMode::Simulated;
  options.record_device = true;
  if (args.seed) options.seed = *args.seed;
  options.prefs_path = args.prefs_path;
  options.prefs_named_by_user = true;
  // The demo empties nothing, but it writes into the file: only into a store of the game. A file
  // that cannot be read is no verdict on whose it is: the cause is said (exit 1, not usage).
  if (!options.prefs_path.empty()) {
    const PreferenceStore::FileCheck check = PreferenceStore::check_file(options.prefs_path);
    if (check.kind == PreferenceStore::FileKind::Unreadable) {
      std::cerr << "railyard demo: cannot read the store " << options.prefs_path << ": "
                << check.cause << "; it was left as it is\n";
      return 1;
    }
    if (!PreferenceStore::is_store_or_nothing(options.prefs_path)) {
      std::cerr << "railyard demo: " << options.prefs_path
                << " is not a store of this game; it was left as it is\n";
      return 2;
    }
  }
  Log::set_stderr(false);
  bool all = false;
  {
    Engine engine;
    all = play_demo(engine, options, std::cout);
  }
  Log::set_stderr(true);
  return all ? 0 : 1;
}

}  // namespace rr::scenario

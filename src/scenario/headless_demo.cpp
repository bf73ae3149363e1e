// `railyard demo`: a run of the game without a window, printed as it goes. Each step leads to the
// next screen as a player would; a step whose screen is not there yet ends the run, and the
// closing summary says how far it got.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "flow/progress/preference_keys.hpp"
#include "flow/progress/scene_names.hpp"
#include "hud/level_complete_dialog_687.hpp"
#include "hud/level_failed_dialog_687.hpp"
#include "match/custom_game_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/ai_driver.hpp"
#include "scenario/demo_run.hpp"
#include "scenario/scenario_main.hpp"
#include "scenario/script_values.hpp"
#include "scenes/game_setup.hpp"

namespace rr::scenario {

namespace {

// The boot scene waits 8 s before the menu; allow for it and a little more.
constexpr float kBootTimeout = 10.0f;
// The menu's and the result dialogs' advertising breaks last 3 s; the level list's play 1 s.
constexpr float kBreakTimeout = 5.0f;
// A match lasts at most its clock (90 s at most in the missions) plus the outcome's 1 s.
constexpr float kMatchTimeout = 200.0f;
constexpr const char* kRewardLine = "reward :";

// Seconds between the AI-driven player's looks for a rival to shoot at, and what counts as one
// in its sights.
constexpr float kAimInterval = 0.5f;
constexpr float kAimRange = 70.0f;
constexpr float kAimCosine = 0.96f;  // within about 16 degrees of straight ahead

// Fires the player's weapon when a rival is straight ahead and near enough, as a player would.
void shoot_if_aimed(DemoRun& run) {
  Engine& e = run.engine();
  ObjectRef car = e.find_with_tag_first("Player");
  if (!car) return;
  for (ObjectRef rival : e.find_with_tag("Rival")) {
    Vec3 to = rival->position() - car->position();
    float d = to.length();
    if (d > 1e-3f && d < kAimRange && dot(to / d, car->forward()) > kAimCosine) {
      run.call_if_present("WeaponHanddler", "Fire");
      return;
    }
  }
}

bool dialog_shown(Engine& engine) {
  auto shown = [](Component* c) { return c && c->is_active_and_enabled(); };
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
           run.say("no privacy panel to accept");
         return true;
       }},
      {"wait for the main menu",
       [](DemoRun& run) {
         if (run.wait_for_scene(scenes::kMainMenu, kBootTimeout)) return true;
         run.say("still in \"" + run.engine().active_scene_name() + "\" after the boot wait");
         return false;
       }},
      {"press Play in the main menu",
       [](DemoRun& run) {
         run.advance(1.5f);  // the buttons slide in
         if (!run.call_if_present("MainMenuScript_687", "Play")) return false;
         if (run.wait_for_scene(scenes::kGarage, kBreakTimeout)) return true;
         run.say("the garage did not open");
         return false;
       }},
      {"open the level list with the garage's play control",
       [](DemoRun& run) {
         run.advance(0.5f);
         if (!run.click_if_present("VehicleSelection_687.playButton")) {
           run.say("the shown car is not owned");
           return false;
         }
         run.advance(2.6f);  // the first page springs in
         return true;
       }},
      {"choose level 1 and play",
       [](DemoRun& run) {
         if (!run.call_if_present("LevelSelection_687", "LoadLevel", Value{int32_t{0}}))
           return false;
         run.summary().level = run.engine().prefs().get_int(keys::kLevel);
         if (!run.click_if_present("LevelSelection_687.PlayButton")) return false;
         if (run.wait_for_scene(scenes::kGamePlay, kBreakTimeout)) return true;
         run.say("the match did not start");
         return false;
       }},
      {"hand the player's car to an AI driver",
       [](DemoRun& run) {
         bool ok =
             run.run_until([&] { return bool(run.engine().find_with_tag_first("Player")); }, 2.0f);
         ObjectRef car = run.engine().find_with_tag_first("Player");
         if (!ok || !car) {
           run.say("no player car in the arena");
           return false;
         }
         if (!car->get_component<AiDriver>()) {
           car->add_component<AiDriver>().target_tag = "Rival";
           run.engine().flush_creation();
         }
         return true;
       }},
      {"play until the match ends",
       [](DemoRun& run) {
         Engine& e = run.engine();
         DemoSummary& summary = run.summary();
         // The dialog resets the counters when it opens: keep the last values before it.
         double next_aim = e.time().time;
         bool ended = run.run_until(
             [&] {
               if (dialog_shown(e)) return true;
               if (e.time().time >= next_aim) {
                 shoot_if_aimed(run);
                 next_aim = e.time().time + kAimInterval;
               }
               summary.destroyed_cars = CustomGameManager::Instance().destroyedCars;
               summary.checkpoints = CustomGameManager::Instance().checkPoints;
               return false;
             },
             kMatchTimeout);
         if (!ended) {
           run.say("the match did not end");
           return false;
         }
         auto* won = e.find_object_of_type<LevelCompleteDialog_687>();
         summary.outcome = won && won->is_active_and_enabled() ? "won" : "lost";
         summary.reward = logged_reward(run.log_lines());
         run.say(std::string("the result dialog: level ") + summary.outcome);
         return true;
       }},
      {"back to the garage",
       [](DemoRun& run) {
         run.advance(1.0f);
         if (run.summary().outcome == "won") {
           run.click_if_present("LevelCompleteDialog_687.NextButton");
         } else {
           // A lost level leads home; the menu's Play opens the garage.
           run.call_if_present("LevelFailedDialog_687", "GoHome");
           if (!run.wait_for_scene(scenes::kMainMenu, kBreakTimeout)) return false;
           run.advance(1.5f);
           run.call_if_present("MainMenuScript_687", "Play");
         }
         if (run.wait_for_scene(scenes::kGarage, kBreakTimeout)) return true;
         run.say("still in \"" + run.engine().active_scene_name() + "\"");
         return false;
       }},
  };
}

struct DemoArgs {
  GameOptions options;
  bool ok = true;
};

DemoArgs parse_args(int argc, char** argv) {
  DemoArgs a;
  a.options.ads = AdsMode::Simulated;
  a.options.record_device = true;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--seed" && i + 1 < argc) {
      auto seed = parse_uint64(argv[++i]);
      if (!seed) a.ok = false;
      if (seed) a.options.seed = *seed;
    } else if (arg == "--prefs" && i + 1 < argc) {
      a.options.prefs_path = argv[++i];
    } else {
      a.ok = false;
    }
  }
  return a;
}

}  // namespace

int demo_main(int argc, char** argv) {
  DemoArgs args = parse_args(argc, argv);
  if (!args.ok) {
    std::cerr << "usage: railyard demo [--seed N] [--prefs STORE-FILE]\n";
    return 2;
  }
  Log::set_stderr(false);
  Engine engine;
  DemoRun run(engine, std::cout);
  run.say(std::string("Railyard Rumble headless demo (seed ") + std::to_string(args.options.seed) +
          ", ads " + ads_mode_name(args.options.ads) + ", store " +
          (args.options.prefs_path.empty() ? "in memory" : args.options.prefs_path) + ")");
  start_game(engine, args.options);
  for (const DemoStep& step : demo_steps()) {
    run.say(step.title);
    if (!step.run(run)) break;
  }
  run.print_summary();
  Log::set_stderr(true);
  return 0;
}

}  // namespace rr::scenario

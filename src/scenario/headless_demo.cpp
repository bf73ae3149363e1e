// `railyard demo`: a run of the game without a window, printed as it goes. Each step leads to the
// next screen as a player would; a step whose screen is not there yet ends the run, and the
// closing summary says how far it got.
#include <iostream>
#include <string>
#include <vector>

#include "flow/progress/scene_names.hpp"
#include "platform/engine/engine.hpp"
#include "scenario/demo_run.hpp"
#include "scenario/scenario_main.hpp"
#include "scenario/script_values.hpp"
#include "scenes/game_setup.hpp"

namespace rr::scenario {

namespace {

// The boot scene waits 8 s before the menu; allow for it and a little more.
constexpr float kBootTimeout = 10.0f;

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

// railyard: plays the game in a window; `railyard scenario FILE` runs a script headless;
// `railyard demo` plays the headless demo; `railyard --screenshot OUT.png --script FILE` writes
// a picture of a scripted moment.
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "app/platform/app_options.hpp"
#include "app/screenshot_tool.hpp"
#include "platform/engine/data_dir.hpp"
#include "scenario/scenario_main.hpp"

int main(int argc, char** argv) {
  std::string cmd = argc > 1 ? argv[1] : "";
  if (cmd == "--version") {
    std::printf("railyard %s\n", RR_VERSION);
    return 0;
  }
  if (cmd == "--help" || cmd == "-h") {
    std::fputs(rr::app::app_usage(), stdout);
    return 0;
  }
  if (rr::data_dir().empty()) {
    std::fprintf(stderr,
                 "railyard: the game's data folder was not found beside the program (in %s); "
                 "set RR_DATA_DIR to it\n",
                 rr::executable_dir().c_str());
    return 1;
  }
  if (cmd == "scenario") return rr::scenario::scenario_main(argc - 1, argv + 1);
  if (cmd == "demo") return rr::scenario::demo_main(argc - 1, argv + 1);
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = rr::app::parse_app_options(args, &error);
  if (!options) {
    std::fprintf(stderr, "railyard: %s\n%s", error.c_str(), rr::app::app_usage());
    return 2;
  }
  if (!options->screenshot.empty()) return rr::app::run_screenshot(*options);
  return rr::app::run_game_window(*options);
}

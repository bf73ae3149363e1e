// railyard: plays the game in a window; `railyard demo` plays the headless demo; `railyard
// scenario FILE` runs a script headless; `railyard soak` plays the monkey soak; `railyard
// --screenshot OUT.png --script FILE` writes a picture of a scripted moment. `railyard --help`
// explains every option.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "app/game_setup_options.hpp"
#include "app/platform/app_options.hpp"
#include "app/platform/log_file.hpp"
#include "app/platform/web_page.hpp"
#include "app/screenshot_tool.hpp"
#include "app/soak_screen.hpp"
#include "app/ui/data_error_screen.hpp"
#include "platform/engine/data_dir.hpp"
#include "platform/engine/log.hpp"
#include "scenario/scenario_main.hpp"
#include "scenes/data_check.hpp"

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "railyard: %s\n", message.c_str());
  return rr::app::kExitFailed;
}

// A fresh log file for each run of the window, the last run's kept beside it, opened by its head.
// A path the player gave that is not the game's own log is refused (exit 2) rather than replaced;
// at the default place a fault only costs the file, and the log goes to standard error.
bool open_log(const rr::app::AppOptions& o) {
  using namespace rr::app;
  if (o.log_file.empty()) return true;
  const LogPlace place = o.log_file == default_log_path() ? LogPlace::Default : LogPlace::Given;
  const std::string error = open_log_file(o.log_file, place, log_first_line(RR_VERSION));
  if (!error.empty()) {
    std::fprintf(stderr, "railyard: --log-file: %s\n", error.c_str());
    if (place == LogPlace::Given) return false;
    std::fprintf(stderr, "railyard: the log goes only to standard error\n");
    return true;
  }
  LogHeadFacts facts;
  facts.data_dir = rr::data_dir();
  facts.store_path = rr::app::game_options(o).prefs_path;
  facts.settings_path = o.settings_path;
  facts.log_path = o.log_file;
  for (const std::string& line : log_head_lines(facts)) rr::Log::info(line);
  return true;
}

// Every data file is checked before anything runs: a fault ends the run with the whole list on
// standard error, and for the window game on its own screen as well.
bool data_is_sound(const rr::app::CommandLine& line) {
  rr::DataCheck check = rr::check_game_data(rr::data_dir());
  if (check.faults.empty()) return true;
  for (const rr::DataFault& f : check.faults)
    std::fprintf(stderr, "railyard: %s\n", f.text().c_str());
#ifdef __EMSCRIPTEN__
  std::vector<std::string> lines;
  for (const rr::DataFault& f : check.faults) lines.push_back(f.text());
  rr::app::show_data_faults_on_page(lines);
#else
  if (line.command == rr::app::Command::Window &&
      !rr::app::show_data_error_screen(line.app, check.faults))
    std::fprintf(stderr, "railyard: the window to show these faults could not be opened\n");
#endif
  return false;
}

int run_window(rr::app::CommandLine& line) {
  using namespace rr::app;
  AppOptions& o = line.app;
  SettingsFile file = load_settings(o.settings_path);
  apply_settings(line, file);
  if (!open_log(o)) return kExitUsage;
  bool quiet = o.log_level == LogLevel::Quiet;
  if (quiet) rr::Log::set_stderr(false);
  // A fault of the settings file reaches the player whatever the log level.
  for (const std::string& problem : file.problems) {
    rr::Log::info("settings: " + problem);
    if (quiet) std::fprintf(stderr, "railyard: %s\n", problem.c_str());
  }
  if (!file.writable && file.existed)
    std::fprintf(stderr,
                 "railyard: %s is kept as it is; mend it or remove it to have it written again\n",
                 o.settings_path.c_str());
  int code = run_game_window(o);
  rr::Log::set_stderr(true);
  rr::Log::set_file("");
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace rr::app;
  CommandLine line =
      parse_command_line(std::vector<std::string>(argv + 1, argv + argc), RR_VERSION);
  if (line.exit_code) {
    std::fputs(line.output.c_str(), *line.exit_code == kExitDone ? stdout : stderr);
    return *line.exit_code;
  }
  if (rr::data_dir().empty())
    return fail("the game's data folder was not found beside the program (in " +
                rr::executable_dir() + "); set RR_DATA_DIR to it");
  if (!data_is_sound(line)) return kExitFailed;
  std::string error;
  if (!line.app.prefs_dir.empty() && !prepare_prefs_dir(line.app.prefs_dir, &error))
    return fail(error);
  switch (line.command) {
    case Command::Scenario:
      return rr::scenario::scenario_main(line.scenario_file);
    case Command::Demo: {
      rr::scenario::DemoArgs demo;
      demo.seed = line.app.seed;
      if (!line.app.prefs_dir.empty()) demo.prefs_path = prefs_file_in(line.app.prefs_dir);
      return rr::scenario::demo_main(demo);
    }
    case Command::Soak:
      if (!line.app.prefs_dir.empty()) line.soak.prefs_path = prefs_file_in(line.app.prefs_dir);
      return rr::scenario::soak_main(line.soak, soak_screen());
    case Command::Screenshot:
      return run_screenshot(line.app);
    case Command::Window:
      return run_window(line);
  }
  return kExitFailed;
}

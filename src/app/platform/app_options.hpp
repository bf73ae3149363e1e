// The command line of every way to run the game, read by one parser: the window (no
// subcommand), the screenshot tool (--screenshot), `demo` and `scenario`. `--help` works
// anywhere and per subcommand; values are given as `--opt value` or `--opt=value`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/desktop_settings.hpp"
#include "scenario/soak.hpp"

namespace rr::app {

// The process's exit codes, the same for every subcommand.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

enum class Command { Window, Screenshot, Demo, Scenario, Soak };

// How much of the log reaches standard error; the log file always has every line.
enum class LogLevel { Quiet, Info };

struct AppOptions {
  std::optional<uint64_t> seed;
  std::string prefs_dir;  // empty: the store's default place
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool vsync = true;
  int frame_cap = 0;   // frames per second, 0 = none (vsync paces)
  int max_frames = 0;  // quit after this many frames, 0 = play until closed (smoke tests)
  bool no_ads = false;
  bool test_ads = false;
  // The screenshot tool: run `script` and write the last frame to `screenshot`.
  std::string screenshot;
  std::string script;
  // The quality the command line asked the screenshot for; unset: the full-size still.
  std::optional<Quality> screenshot_quality;
  bool hidden = false;  // no visible window (screenshots, benchmarks)
  // The desktop settings of the run (the file's, with the command line's choices laid over);
  // `saved`, the file's own, is what is written back at exit with the window's last place and
  // size, unless `keep_settings_file` (the file had faults the player should mend).
  DesktopSettings desktop;
  DesktopSettings saved;
  std::string settings_path;
  bool keep_settings_file = false;
  std::vector<std::string> settings_problems;  // the file's faults, one line each
  LogLevel log_level = LogLevel::Info;
  std::string log_file;   // empty: none
  std::string frame_log;  // one line a frame to this file when set
  // The passes timed by waiting for each (true figures on a software renderer, slower frames).
  bool frame_log_sync = false;
  int level = 0;   // 1..: straight into that level's match
  int rivals = 0;  // 1..: that level's AI cars brought up to this many
};

// What the command line asked of the window over the settings file; unset: the file decides.
struct WindowChoices {
  std::optional<int> width, height;
  std::optional<bool> fullscreen, vsync;
  std::optional<int> fps_cap;
  std::optional<Quality> quality;
  std::optional<float> volume;
  bool mute = false;
};

struct CommandLine {
  Command command = Command::Window;
  // Set when the run ends with the parse (help, version, a usage error): print `output` (to
  // standard output for 0, else to standard error) and exit with it.
  std::optional<int> exit_code;
  std::string output;
  AppOptions app;  // Window and Screenshot; seed and prefs_dir also for demo
  WindowChoices choices;
  std::string scenario_file;
  scenario::SoakOptions soak;
};

CommandLine parse_command_line(const std::vector<std::string>& args, const std::string& version);

// The window's options: the settings file's values with the command line's choices over them.
void apply_settings(CommandLine& line, const SettingsFile& file);

// <state_dir()>/railyard.log
std::string default_log_path();

// `--prefs DIR` made ready: the folder exists (created when missing) and can be written; else
// false with the reason. The store file inside it is `prefs.sqlite`.
bool prepare_prefs_dir(const std::string& dir, std::string* error);
std::string prefs_file_in(const std::string& dir);

}  // namespace rr::app

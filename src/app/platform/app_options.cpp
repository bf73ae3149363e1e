/*
 * Turns the argument list into a CommandLine and later lays a settings file under it.
 * parse_command_line declares the options with CLI11, parses, then translates the raw values into
 * AppOptions and WindowChoices; help, version, the manual page and usage errors come back as an
 * exit code with text instead of a run. WindowChoices keeps "not given" apart from "given", which
 * lets apply_settings, called afterwards with the loaded file, override just what the player
 * typed. The checks on values run during the parse, so the code after it relies on their ranges.
 */
#include "app/platform/app_options.hpp"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <filesystem>

#include "app/platform/cli_checks.hpp"
#include "app/platform/help_formatter.hpp"
#include "app/platform/man_page.hpp"
#include "app/platform/manual_text.hpp"
#include "app/platform/user_dirs.hpp"
#include "platform/engine/data_dir.hpp"
#include "platform/engine/preference_store.hpp"
#include "progress/progress.hpp"
#include "scenario/scenario_main.hpp"

namespace rr::app {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLogFileName = "railyard.log";

// A folder for the store: fine when missing (it is created), wrong when something else is there.
const CLI::Validator kPrefsFolder(
    [](std::string& dir) -> std::string {
      std::error_code ec;
      if (dir.empty()) return "needs a folder";
      // The error_code overloads keep a path that cannot be examined from throwing out of the
      // parse; such a path passes here, and prepare_prefs_dir is where the folder is really tried.
      if (fs::exists(dir, ec) && !fs::is_directory(dir, ec))
        return dir + " is a file; --prefs needs a folder (the store is DIR/prefs.sqlite)";
      // CLI11 takes an empty string from a check as "accepted" and any other text as the error to
      // show.
      return {};
    },
    "");

const CLI::Validator kScriptFile(
    [](std::string& path) { return scenario::script_file_problem(path); }, "");

// Splits at the first 'x' and requires both numbers to use up their whole part. For "1280x720", x
// is 4, used_w is 4 and used_h is 3, which equals 8 - 4 - 1. "1280x720p" fails because used_h is
// still 3 while 4 characters follow the 'x'. On false, w and h may already have been changed.
bool parse_size(const std::string& v, int& w, int& h) {
  size_t x = v.find('x');
  if (x == std::string::npos) return false;
  try {
    size_t used_w = 0, used_h = 0;
    w = std::stoi(v.substr(0, x), &used_w);
    h = std::stoi(v.substr(x + 1), &used_h);
    return used_w == x && used_h == v.size() - x - 1 && w >= 64 && h >= 64 && w <= 8192 &&
           h <= 8192;
  } catch (const std::exception&) {
    // std::stoi throws when there are no digits ("x720") and when the number does not fit an int;
    // both count as a malformed size.
    return false;
  }
}

}  // namespace

std::string default_log_path() {
  return (fs::path(state_dir()) / kLogFileName).string();
}

std::string prefs_file_in(const std::string& dir) {
  return (fs::path(dir) / "prefs.sqlite").string();
}

// Judges success by whether the folder is there afterwards, since create_directories also returns
// false for a folder that already existed. `error` may be null when the caller does not want the
// reason.
bool prepare_prefs_dir(const std::string& dir, std::string* error) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) {
    if (error)
      *error = "--prefs " + dir + ": the folder cannot be created" +
               (ec ? " (" + ec.message() + ")" : std::string());
    return false;
  }
  // Creating a file in a folder takes both write and search permission, hence W_OK together with
  // X_OK.
  if (access(dir.c_str(), W_OK | X_OK) != 0) {
    if (error) *error = "--prefs " + dir + ": the folder cannot be written";
    return false;
  }
  return true;
}

// Declares everything first, parses once, then copies the values over. A set exit_code in the
// result means that the later steps were skipped, so the default paths and the command are not
// filled in.
CommandLine parse_command_line(const std::vector<std::string>& args, const std::string& version) {
  CommandLine line;
  AppOptions& o = line.app;
  WindowChoices& c = line.choices;
  CLI::App app(
      "Railyard Rumble: car combat in small arenas that trains cross.\n"
      "Without a subcommand, opens the game window.",
      "railyard");
  // Before the subcommands, which take their parent's look when they are made.
  app.formatter(std::make_shared<HelpFormatter>());
  app.set_help_flag("-h,--help", "Print this help (after a subcommand: its own) and exit");
  app.set_version_flag("--version", "railyard " + version, "Print the version and exit");
  bool man = false;
  // Not in the help: the build writes the manual page with it.
  app.add_flag("--man-page", man, "Print the manual page (roff)")->group("");

  // Raw values land in these locals where they need translating after the parse. Their starting
  // values are not choices: fps_cap and volume are copied further down only when their option was
  // really given.
  uint64_t seed = 0;
  std::string size, quality;
  bool fullscreen = false, windowed = false, vsync = false, no_vsync = false;
  std::string log_level_name;
  int fps_cap = 0, volume = 100;
  // Collects the options that are refused together with a subcommand; the loop after the parse
  // goes through it.
  std::vector<CLI::Option*> window_only;
  auto seed_help = "Seed of the game's random generator: the same seed replays the same run";
  auto prefs_help = "Keep the saved progress in DIR/prefs.sqlite (created when missing)";
  CLI::Option* seed_opt =
      app.add_option("--seed", seed, seed_help)->check(any_whole_number())->type_name("N");
  CLI::Option* prefs_opt =
      app.add_option("--prefs", o.prefs_dir, prefs_help)->check(kPrefsFolder)->type_name("DIR");
  // The order of the first five entries matters: the excludes() calls below pick --fullscreen,
  // --windowed, --vsync and --no-vsync by the indexes 1 to 4. New entries belong after them.
  window_only = {
      app.add_option("--size", size, "Window size in pixels, as 1280x720")
          ->type_name("WxH")
          ->check(CLI::Validator(
              [](std::string& v) {
                // The numbers are dropped here, as this only checks the text; `size` is parsed
                // again once the command line is accepted.
                int w = 0, h = 0;
                return parse_size(v, w, h) ? std::string()
                                           : "needs WIDTHxHEIGHT, each 64 to 8192 (1280x720)";
              },
              "")),
      app.add_flag("--fullscreen", fullscreen,
                   "Start fullscreen (F11 or Alt+Enter toggles); not with --windowed"),
      app.add_flag("--windowed", windowed, "Start in a window"),
      app.add_flag("--vsync", vsync, "Pace frames by the display's vsync (the default)"),
      app.add_flag("--no-vsync", no_vsync, "Do not wait for vsync; not with --vsync"),
      app.add_option("--fps-cap", fps_cap,
                     "Frames per second at most (0: no cap, except the display's refresh "
                     "rate where vsync is wanted but unavailable)")
          ->check(whole_number(0, kMaxFpsCap))
          ->type_name("N"),
      app.add_option("--quality", quality,
                     "Rendering quality; auto (the default) lowers the scale to hold the frame "
                     "rate")
          ->check(one_of({"low", "medium", "high", "auto"}))
          ->type_name("low|medium|high|auto"),
      app.add_option("--volume", volume,
                     "Master volume in percent (0 to 100), over every sound, for this run")
          ->check(whole_number(0, 100))
          ->type_name("PERCENT"),
      app.add_flag("--mute", c.mute, "No sound at all for this run"),
      app.add_option("--config", o.settings_path,
                     "Read and keep the desktop settings in FILE instead of the default one")
          ->type_name("FILE"),
  };
  CLI::Option* no_ads = app.add_flag(
      "--no-ads", o.no_ads, "No advertising: every screen skips its ad steps; not with --test-ads");
  CLI::Option* test_ads =
      app.add_flag("--test-ads", o.test_ads, "The simulated ad network with its test ad units");
  // CLI11 records an exclusion on both options, so one call per pair is enough whichever comes
  // first on the command line.
  no_ads->excludes(test_ads);
  window_only[1]->excludes(window_only[2]);
  window_only[3]->excludes(window_only[4]);
  CLI::Option* log_level =
      app.add_option("--log-level", log_level_name,
                     "info (the default): the log also on standard error; quiet: only in its file")
          ->check(one_of({"info", "quiet"}))
          ->type_name("info|quiet");
  CLI::Option* log_file =
      app.add_option("--log-file", o.log_file, "Write the log to FILE (default below)")
          ->type_name("FILE");
  CLI::Option* hidden = app.add_flag("--hidden", o.hidden, "No visible window (smoke runs)");
  CLI::Option* frames = app.add_option("--frames", o.max_frames, "Quit after N frames")
                            ->check(whole_number(0, 100000000))
                            ->type_name("N");
  CLI::Option* script = app.add_option("--script", o.script, "The script of --screenshot (needed)")
                            ->check(kScriptFile)
                            ->type_name("FILE");
  CLI::Option* shot = app.add_option("--screenshot", o.screenshot,
                                     "Run the --script FILE in a hidden window and write its "
                                     "last frame to OUT as a PNG")
                          ->type_name("OUT.png");
  // The two need each other: giving either one alone is a parse error and ends with kExitUsage.
  shot->needs(script);
  script->needs(shot);
  CLI::Option* frame_log =
      app.add_option("--frame-log", o.frame_log,
                     "Write one line a frame to FILE: time, frame ms, scale, the passes' ms")
          ->type_name("FILE");
  CLI::Option* frame_log_sync = app.add_flag(
      "--frame-log-sync", o.frame_log_sync,
      "Time the passes of the frame log and F3 by waiting for each (glFinish): true figures on "
      "a software renderer, whose timer queries read near 0, but slower frames");
  CLI::Option* level_opt =
      app.add_option("--level", o.level,
                     "Straight into level N's match (benchmarks, trying levels)")
          ->check(whole_number(1, progress::kLevelCount))
          ->type_name("N");
  CLI::Option* rivals_opt =
      app.add_option("--rivals", o.rivals,
                     "With --level: bring the match's AI cars up to N, more than its mission "
                     "sends (benchmarks)")
          ->check(whole_number(1, 64))
          ->type_name("N");
  rivals_opt->needs(level_opt);
  // --seed and --prefs are left out on purpose of this list, because they may also stand before
  // `demo`.
  window_only.insert(window_only.end(),
                     {no_ads, test_ads, log_level, log_file, hidden, frames, script, shot,
                      frame_log, frame_log_sync, level_opt, rivals_opt});

  CLI::App* demo = app.add_subcommand(
      "demo",
      "Play a whole run without a window (boot, menu, garage, level 1 by an autopilot, the "
      "result) and print it");
  // Writes to the same variables as the top-level options, so `railyard --seed 5 demo` and
  // `railyard demo --seed 5` give the same run.
  demo->add_option("--seed", seed, seed_help)->check(any_whole_number())->type_name("N");
  demo->add_option("--prefs", o.prefs_dir, prefs_help)->check(kPrefsFolder)->type_name("DIR");
  demo->footer("\nExit status: 0 the run went through, 1 it stopped early, 2 bad usage.");

  CLI::App* scenario =
      app.add_subcommand("scenario",
                         "Run a scenario script against the real game without a window and print "
                         "the game's log (docs/scenario.md)");
  scenario->add_option("FILE", line.scenario_file, "The script")->required()->check(kScriptFile);
  scenario->footer(
      "\nExit status: 0 every expectation held, 1 a command or expectation failed,\n"
      "2 bad usage (the script is missing, a folder, empty or not a regular file).");
  CLI::App* soak = app.add_subcommand(
      "soak",
      "Play the game without a window as a careless player would, through the controls on "
      "screen, checking after every frame that it stays sound (docs/scenario.md)");
  // Goes straight into the soak's own options, so leaving it out keeps the default that
  // SoakOptions brings.
  soak->add_option("--seed", line.soak.seed,
                   "Seed of the player and the game: the same seed "
                   "replays the same run")
      ->check(any_whole_number())
      ->type_name("N");
  soak->add_option("--minutes", line.soak.minutes, "Minutes of play (default 10)")
      ->check(decimal_number(0.1, 10000.0))
      ->type_name("M");
  soak->add_flag("--log", line.soak.print_log, "Print the game's log as it grows");
  soak->add_option("--prefs", o.prefs_dir, prefs_help)->check(kPrefsFolder)->type_name("DIR");
  soak->footer(
      "\nExit status: 0 every check held, 1 one broke (the seed, the frame and the\n"
      "last log lines are printed), 2 bad usage.");
  app.footer(help_footer());

  // CLI11's vector overload of parse takes the arguments last first and consumes them from the
  // back, so it needs a reversed copy it may change. The program's name must not be among them.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
    // Checked after the parse because the page is built from the finished parser, with its options
    // and subcommands declared.
    if (man) {
      line.exit_code = kExitDone;
      line.output = man_page(app, version);
      return line;
    }
    // Thrown inside the try so that it is reported like CLI11's own errors: `railyard --quality
    // low demo` ends with code 2 and "--quality: applies to the window, not to a subcommand".
    for (CLI::Option* opt : window_only)
      if ((demo->parsed() || scenario->parsed() || soak->parsed()) && opt->count() > 0)
        throw CLI::ValidationError(opt->get_name(), "applies to the window, not to a subcommand");
    if (scenario->parsed() && (seed_opt->count() > 0 || prefs_opt->count() > 0))
      throw CLI::ValidationError("--seed and --prefs", "are set by the script's own commands");
  } catch (const CLI::CallForHelp&) {
    // The help and version exceptions derive from ParseError, so their handlers must stand before
    // that one; otherwise `--help` would be reported as a usage error.
    line.exit_code = kExitDone;
    // CLI11 hands this on to the subcommand that was parsed, so `railyard demo --help` prints the
    // help of `demo`.
    line.output = app.help();
    return line;
  } catch (const CLI::CallForAllHelp&) {
    line.exit_code = kExitDone;
    line.output = app.help("", CLI::AppFormatMode::All);
    return line;
  } catch (const CLI::CallForVersion& e) {
    line.exit_code = kExitDone;
    line.output = std::string(e.what()) + "\n";
    return line;
  } catch (const CLI::ParseError& e) {
    line.exit_code = kExitUsage;
    line.output = std::string("railyard: ") + e.what() +
                  "\nRun `railyard --help` (or `railyard SUBCOMMAND --help`) for the options.\n";
    return line;
  }

  // Goes by the count and not by the value, since 0 is a valid seed: `--seed 0` sets it, while no
  // option leaves o.seed unset.
  if (seed_opt->count() > 0 || demo->get_option("--seed")->count() > 0) o.seed = seed;
  if (!size.empty()) {
    int w = 0, h = 0;
    // The result can be ignored: the check on --size has already accepted this very text.
    parse_size(size, w, h);
    c.width = w;
    c.height = h;
  }
  // The name must be one declared on `app` itself; get_option throws for an unknown one, and here
  // no handler would catch it.
  auto given = [&](const char* name) { return app.get_option(name)->count() > 0; };
  // The exclusions allow at most one flag of a pair, so the first one's value tells which:
  // --windowed stores false. With neither given the choice stays unset and the settings file
  // decides.
  if (fullscreen || windowed) c.fullscreen = fullscreen;
  if (vsync || no_vsync) c.vsync = vsync;
  if (log_level_name == "quiet") o.log_level = LogLevel::Quiet;
  if (given("--fps-cap")) c.fps_cap = fps_cap;
  if (given("--quality")) c.quality = quality_named(quality);
  // Percent to a factor: 75 becomes 0.75.
  if (given("--volume")) c.volume = static_cast<float>(volume) / 100.0f;
  // Asks whether the option was given, so a name passed as empty stays empty and means no log
  // file. The settings path below is different: empty there gets the default.
  if (!given("--log-file")) o.log_file = default_log_path();
  if (o.settings_path.empty()) o.settings_path = default_settings_path();

  // With none of these matching, the command stays Window, its default.
  if (demo->parsed())
    line.command = Command::Demo;
  else if (scenario->parsed())
    line.command = Command::Scenario;
  else if (soak->parsed())
    line.command = Command::Soak;
  else if (!o.screenshot.empty())
    line.command = Command::Screenshot;
  if (line.command == Command::Screenshot) o.hidden = true;
  // Without the settings file (screenshots, and the window until apply_settings runs).
  o.width = c.width.value_or(o.width);
  o.height = c.height.value_or(o.height);
  o.fullscreen = c.fullscreen.value_or(o.fullscreen);
  o.vsync = c.vsync.value_or(o.vsync);
  o.frame_cap = c.fps_cap.value_or(o.frame_cap);
  o.screenshot_quality = c.quality;
  return line;
}

// Replaces the window values that parse_command_line set without a file, so it must run after it
// and before those fields are used.
void apply_settings(CommandLine& line, const SettingsFile& file) {
  AppOptions& o = line.app;
  const WindowChoices& c = line.choices;
  // Kept free of the command line's choices, as this is what gets written back. With 1600 in the
  // file and `--size 1280x720`, desktop.width becomes 1280 and saved.width stays 1600.
  o.saved = file.settings;
  o.keep_settings_file = !file.writable;
  o.settings_problems = file.problems;
  DesktopSettings& d = o.desktop;
  // The whole copy has to come first; made after the overrides it would wipe them out.
  d = file.settings;
  if (c.width) d.width = *c.width;
  if (c.height) d.height = *c.height;
  if (c.fullscreen) d.fullscreen = *c.fullscreen;
  if (c.vsync) d.vsync = *c.vsync;
  if (c.fps_cap) d.fps_cap = *c.fps_cap;
  if (c.quality) d.quality = *c.quality;
  if (c.volume) d.master_volume = *c.volume;
  // The flag can only switch the sound off; without it the file's own mute setting stands.
  if (c.mute) d.mute = true;
  // The same values again in the plain fields, taken from `d` so that both places agree after the
  // overrides.
  o.width = d.width;
  o.height = d.height;
  o.fullscreen = d.fullscreen;
  o.vsync = d.vsync;
  o.frame_cap = d.fps_cap;
}

}  // namespace rr::app

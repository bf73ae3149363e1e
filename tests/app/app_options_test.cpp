/*
 * Checks how a command line becomes a run: parse_command_line yields the command, the option
 * values and, when the run must end at once, an exit code with its output. Two tables cover the
 * lines that are accepted and the lines that end with code 0 or 2. Two more tests read the help
 * text and hold the manual page against it, option by option. The last two merge parsed choices
 * with a settings file through apply_settings, where an option given on the command line overrides
 * the file, and prepare the preferences folder on disk.
 */
#include "app/platform/app_options.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "support/temp_dir.hpp"

namespace rr::app {
namespace {

// The version is passed in as a fixed text, so the --version case can expect "railyard 9.8.7"
// whatever the build is called.
CommandLine parse(const std::vector<std::string>& args) {
  return parse_command_line(args, "9.8.7");
}

// Every way of writing the same thing reads the same, and each option lands in its field.
TEST(CommandLine, good_command_lines_set_their_fields) {
  testing::TempDir dir;
  std::string script = (dir.path() / "a.scn").string();
  // The script needs real content: a scenario file that is missing or empty ends the run with code
  // 2, as the next test's table shows.
  std::ofstream(script) << "advance 1\n";
  std::string prefs = (dir.path() / "store").string();
  struct Case {
    std::vector<std::string> args;
    Command command;
    // Takes the whole CommandLine because values land in different parts of it, some in two:
    // --size=800x600 sets both app.width and choices.width.
    std::function<bool(const CommandLine&)> holds;
  };
  // Rows without options pin the defaults, such as a width of 1280 and no seed for the window, or
  // seed 1 and 10 minutes for soak.
  const Case cases[] = {
      {{}, Command::Window, [](auto& l) { return !l.app.seed && l.app.width == 1280; }},
      {{"--seed", "42"}, Command::Window, [](auto& l) { return l.app.seed == 42u; }},
      {{"--seed=42"}, Command::Window, [](auto& l) { return l.app.seed == 42u; }},
      {{"--size=800x600"},
       Command::Window,
       [](auto& l) { return l.app.width == 800 && l.app.height == 600 && l.choices.width == 800; }},
      {{"--fullscreen"}, Command::Window, [](auto& l) { return l.choices.fullscreen == true; }},
      {{"--windowed"}, Command::Window, [](auto& l) { return l.choices.fullscreen == false; }},
      {{"--no-vsync", "--fps-cap=90"},
       Command::Window,
       [](auto& l) { return l.choices.vsync == false && l.app.frame_cap == 90; }},
      {{}, Command::Window, [](auto& l) { return !l.choices.vsync && !l.choices.fullscreen; }},
      {{"--quality", "low", "--volume=40", "--mute"},
       Command::Window,
       [](auto& l) {
         // Volume is written as a percentage and kept as a fraction, so 40 becomes 0.4.
         return l.choices.quality == Quality::Low && l.choices.volume == 0.4f && l.choices.mute;
       }},
      {{"--log-level=quiet", "--log-file", "/tmp/x.log"},
       Command::Window,
       [](auto& l) {
         return l.app.log_level == LogLevel::Quiet && l.app.log_file == "/tmp/x.log";
       }},
      {{},
       Command::Window,
       [](auto& l) { return l.app.log_level == LogLevel::Info && !l.app.log_file.empty(); }},
      {{"--prefs=" + prefs}, Command::Window, [&](auto& l) { return l.app.prefs_dir == prefs; }},
      {{"--config", "/tmp/s.toml"},
       Command::Window,
       [](auto& l) { return l.app.settings_path == "/tmp/s.toml"; }},
      {{}, Command::Window, [](auto& l) { return l.app.settings_path == default_settings_path(); }},
      {{"--no-ads", "--hidden", "--frames", "5"},
       Command::Window,
       [](auto& l) { return l.app.no_ads && l.app.hidden && l.app.max_frames == 5; }},
      {{"--level", "10", "--rivals", "10"},
       Command::Window,
       [](auto& l) { return l.app.level == 10 && l.app.rivals == 10; }},
      {{"--level=3"}, Command::Window, [](auto& l) { return l.app.level == 3 && !l.app.rivals; }},
      {{"--screenshot", "out.png", "--script=" + script},
       Command::Screenshot,
       [&](auto& l) {
         // A screenshot run is hidden without --hidden being given, and its quality stays unset
         // unless --quality names one.
         return l.app.hidden && l.app.script == script && !l.app.screenshot_quality;
       }},
      {{"--screenshot", "out.png", "--script=" + script, "--quality", "low"},
       Command::Screenshot,
       [&](auto& l) { return l.app.screenshot_quality == Quality::Low; }},
      {{"demo"}, Command::Demo, [](auto& l) { return !l.app.seed && l.app.prefs_dir.empty(); }},
      {{"demo", "--seed", "3", "--prefs", prefs},
       Command::Demo,
       [&](auto& l) { return l.app.seed == 3u && l.app.prefs_dir == prefs; }},
      {{"demo", "--seed=3"}, Command::Demo, [](auto& l) { return l.app.seed == 3u; }},
      {{"scenario", script}, Command::Scenario, [&](auto& l) { return l.scenario_file == script; }},
      {{"soak"},
       Command::Soak,
       [](auto& l) { return l.soak.seed == 1u && l.soak.minutes == 10 && !l.soak.print_log; }},
      {{"soak", "--prefs=" + prefs},
       Command::Soak,
       [&](auto& l) { return l.app.prefs_dir == prefs; }},
      {{"soak", "--seed", "77", "--minutes", "2.5", "--log"},
       Command::Soak,
       [](auto& l) { return l.soak.seed == 77u && l.soak.minutes == 2.5 && l.soak.print_log; }},
  };
  for (const Case& c : cases) {
    CommandLine l = parse(c.args);
    std::string shown;
    for (auto& a : c.args) shown += a + " ";
    // exit_code stays empty for a line that goes on to run. A refused line stops the test here,
    // before its fields are looked at.
    ASSERT_FALSE(l.exit_code) << shown << ": " << l.output;
    EXPECT_EQ(l.command, c.command) << shown;
    EXPECT_TRUE(c.holds(l)) << shown;
  }
}

// Help and version end the run with 0; every usage fault with 2 and a line that names it.
TEST(CommandLine, help_version_and_usage_faults_end_the_run_with_their_codes) {
  testing::TempDir dir;
  std::string empty = (dir.path() / "empty.scn").string();
  // Opening the stream creates the file and nothing is written to it, so it exists with zero
  // length.
  std::ofstream(empty).flush();
  std::string file = (dir.path() / "a_file").string();
  std::ofstream(file) << "x";
  struct Case {
    std::vector<std::string> args;
    int code;
    std::vector<std::string> says;
  };
  // The text must lead the player to the option at fault. Where two options belong together that
  // is the missing one: --rivals without --level has to mention --level, and --screenshot without
  // --script has to mention --script.
  const Case cases[] = {
      {{"--help"},
       0,
       {"--seed", "--prefs", "--size", "--mute", "Controls", "Files", "Environment", "Exit status",
        "demo", "scenario", "XDG_CONFIG_HOME"}},
      {{"-h"}, 0, {"Usage"}},
      {{"--seed", "4", "--help"}, 0, {"--fullscreen"}},
      {{"demo", "--help"}, 0, {"--seed", "--prefs", "Exit status"}},
      {{"scenario", "--help"}, 0, {"FILE", "Exit status"}},
      {{"--version"}, 0, {"railyard 9.8.7"}},
      {{"--bogus"}, 2, {"--bogus", "railyard --help"}},
      {{"--seed"}, 2, {"--seed"}},
      {{"--seed", "many"}, 2, {"--seed"}},
      {{"--size", "100"}, 2, {"WIDTHxHEIGHT"}},
      {{"--size=10x10"}, 2, {"WIDTHxHEIGHT"}},
      {{"--fps-cap=5000"}, 2, {"--fps-cap"}},
      {{"--quality", "ultra"}, 2, {"--quality"}},
      {{"--volume", "101"}, 2, {"--volume: 101 is not in range 0 to 100"}},
      {{"--volume", "abc"}, 2, {"--volume: abc is not a number"}},
      {{"--fps-cap", "1.5"}, 2, {"--fps-cap: 1.5 is not a number"}},
      {{"--log-level", "loud"}, 2, {"--log-level: loud is not one of info, quiet"}},
      {{"--quality", "ultra"}, 2, {"ultra is not one of low, medium, high, auto"}},
      {{"--no-ads", "--test-ads"}, 2, {"--no-ads"}},
      {{"--screenshot", "x.png"}, 2, {"--script"}},
      {{"--rivals", "10"}, 2, {"--level"}},
      {{"--level", "10", "--rivals", "0"}, 2, {"--rivals"}},
      {{"--prefs", file}, 2, {"is a file"}},
      {{"demo", "--prefs", file}, 2, {"is a file"}},
      {{"demo", "--fullscreen"}, 2, {"--fullscreen"}},
      {{"demo", "extra"}, 2, {"extra"}},
      {{"scenario"}, 2, {"FILE"}},
      {{"scenario", "/dev/null"}, 2, {"not a regular file"}},
      {{"scenario", dir.path().string()}, 2, {"is a folder"}},
      {{"scenario", empty}, 2, {"is empty"}},
      {{"scenario", (dir.path() / "missing.scn").string()}, 2, {"no such file"}},
      {{"soak", "--help"}, 0, {"--seed", "--minutes", "--log", "Exit status"}},
      {{"soak", "--minutes", "0"}, 2, {"--minutes"}},
      {{"soak", "--seed", "many"}, 2, {"--seed: many is not a number"}},
      {{"soak", "--minutes", "lots"}, 2, {"--minutes: lots is not a number"}},
      {{"soak", "--fullscreen"}, 2, {"--fullscreen"}},
      {{"soak", "--prefs", file}, 2, {"is a file"}},
  };
  for (const Case& c : cases) {
    CommandLine l = parse(c.args);
    std::string shown;
    for (auto& a : c.args) shown += a + " ";
    // Has to stop the test on failure, because the next check dereferences exit_code, which is
    // undefined when it is empty.
    ASSERT_TRUE(l.exit_code) << shown;
    EXPECT_EQ(*l.exit_code, c.code) << shown << ": " << l.output;
    for (const std::string& s : c.says)
      EXPECT_NE(l.output.find(s), std::string::npos) << shown << " does not say " << s << ":\n"
                                                     << l.output;
  }
}

// What the parser would print of its own (its types, checks and internals) stays out of the help.
TEST(CommandLine, help_lines_fit_80_columns_and_name_values_in_the_players_words) {
  // The empty name stands for the main command, asked with --help alone; a subcommand goes in
  // front, as in "demo --help".
  for (const char* sub : {"", "demo", "scenario", "soak"}) {
    std::vector<std::string> args = {"--help"};
    if (*sub) args.insert(args.begin(), sub);
    CommandLine l = parse(args);
    ASSERT_EQ(l.exit_code, kExitDone) << sub;
    std::istringstream lines(l.output);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
      ++count;
      EXPECT_LE(line.size(), 80u) << sub << " --help: " << line;
      for (const char* internal : {"->", "TEXT", "INT", "FLOAT", "Excludes:", "Needs:", "UINT"})
        EXPECT_EQ(line.find(internal), std::string::npos) << sub << " --help: " << line;
    }
    // Without a minimum, an empty help text would pass, since the loop above would have nothing to
    // check.
    EXPECT_GT(count, 5) << sub;
  }
}

// The manual page is written from the same definition; each option of every --help is in it.
TEST(CommandLine, the_manual_page_lists_every_option_of_the_help) {
  CommandLine man = parse({"--man-page"});
  ASSERT_EQ(man.exit_code, kExitDone);
  // A search with rfind from position 0 can match only at the start, so this requires the page to
  // open with its title line.
  EXPECT_EQ(man.output.rfind(".TH RAILYARD 6", 0), 0u) << man.output.substr(0, 200);
  // The page writes a hyphen as a backslash and a hyphen; turning these into plain hyphens lets
  // option names be compared with the help.
  std::string page = std::regex_replace(man.output, std::regex(R"(\\-)"), "-");
  EXPECT_EQ(parse({"--help"}).output.find("--man-page"), std::string::npos);
  int checked = 0;
  for (const char* sub : {"", "demo", "scenario", "soak"}) {
    std::vector<std::string> args = {"--help"};
    if (*sub) {
      args.insert(args.begin(), sub);
      EXPECT_NE(page.find(std::string(".SS ") + sub), std::string::npos) << sub;
    }
    // Kept in a variable because the regex iterators point into the string, which must outlive the
    // loop.
    std::string help = parse(args).output;
    // Options stand first on their rows: "  --fps-cap N", "  -h, --help".
    std::regex option(R"(^  ((-[a-z]), )?(--[a-z][a-z0-9-]*)( [^ \n]+)?)", std::regex::multiline);
    // Group 2 is the short name, 3 the long name and 4 the value with its leading space. The
    // multiline flag lets the pattern match at the start of each row, not just at the start of the
    // text.
    for (auto it = std::sregex_iterator(help.begin(), help.end(), option);
         it != std::sregex_iterator(); ++it) {
      std::string names = (*it)[2].matched ? (*it)[2].str() + ", " + (*it)[3].str() : (*it)[3];
      std::string value = (*it)[4].matched ? (*it)[4].str().substr(1) : "";
      // The row "--fps-cap N" gives the name "--fps-cap" and the value "N", so the page needs .TP
      // followed by .BI "--fps-cap " "N". The row "-h, --help" has no value and needs .B "-h,
      // --help".
      std::string entry = value.empty() ? ".TP\n.B \"" + names + "\"\n"
                                        : ".TP\n.BI \"" + names + " \" \"" + value + "\"\n";
      EXPECT_NE(page.find(entry), std::string::npos)
          << names << " of `" << sub << " --help` is not in the manual page as " << entry;
      ++checked;
    }
  }
  // Fails if the pattern stops matching the help's layout, when the loops would otherwise check
  // nothing. An option shown in several helps counts once for each.
  EXPECT_GT(checked, 30);
  for (const char* section : {"CONTROLS", "FILES", "ENVIRONMENT", "EXIT STATUS", "F12"})
    EXPECT_NE(page.find(section), std::string::npos) << section;
}

// The file's 1600x900 loses to --size=800x600, while vsync, quality and volume are not on the
// command line and so come from the file.
TEST(CommandLine, the_command_line_wins_over_the_settings_file_and_only_the_file_is_kept) {
  SettingsFile file;
  file.settings.width = 1600;
  file.settings.height = 900;
  file.settings.vsync = false;
  file.settings.quality = Quality::Medium;
  file.settings.master_volume = 0.5f;
  CommandLine l = parse({"--size=800x600", "--fullscreen", "--mute"});
  apply_settings(l, file);
  EXPECT_EQ(l.app.width, 800);
  EXPECT_EQ(l.app.height, 600);
  EXPECT_TRUE(l.app.fullscreen);
  EXPECT_FALSE(l.app.vsync);  // from the file
  EXPECT_EQ(l.app.desktop.quality, Quality::Medium);
  EXPECT_TRUE(l.app.desktop.mute);
  EXPECT_EQ(l.app.desktop.master_volume, 0.5f);
  EXPECT_EQ(l.app.saved, file.settings);  // what goes back to the file: the run's choices are not
  EXPECT_FALSE(l.app.keep_settings_file);
  EXPECT_TRUE(l.app.settings_problems.empty());
  // A damaged file is kept, and its faults reach the window to be shown.
  file.writable = false;
  file.problems = {"settings.toml:2:9: bad vsync"};
  // Merges into the same CommandLine again, so keep_settings_file must turn from false to true and
  // the empty problem list must be filled.
  apply_settings(l, file);
  EXPECT_TRUE(l.app.keep_settings_file);
  EXPECT_EQ(l.app.settings_problems, file.problems);
}

TEST(PrefsFolder, is_created_and_an_unusable_one_is_refused_with_the_reason) {
  testing::TempDir dir;
  std::string error;
  // Neither a nor b exists yet, so the parent folder has to be created too.
  auto fresh = dir.path() / "a" / "b";
  EXPECT_TRUE(prepare_prefs_dir(fresh.string(), &error)) << error;
  EXPECT_TRUE(std::filesystem::is_directory(fresh));
  EXPECT_EQ(prefs_file_in(fresh.string()), (fresh / "prefs.sqlite").string());
  auto file = dir.path() / "file";
  std::ofstream(file) << "x";
  // An ordinary file stands where the parent folder would be, so the folder cannot be made, and
  // the error must name the full path that was asked for.
  EXPECT_FALSE(prepare_prefs_dir((file / "sub").string(), &error));
  EXPECT_NE(error.find((file / "sub").string()), std::string::npos) << error;
}

}  // namespace
}  // namespace rr::app

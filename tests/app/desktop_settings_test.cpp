/*
 * Checks how the player's settings turn into TOML text and back, first in memory and then through
 * real files in a temporary folder. Text goes through parse_settings, which returns the settings
 * together with a list of problems and a writable flag; format_settings makes the text that it
 * must read back unchanged. A fault costs only the field it is in, unless the text is not TOML at
 * all, and either way it clears writable. The file tests add load_settings and save_settings and
 * check that what cannot be read is reported and left as it was.
 */
#include "app/platform/desktop_settings.hpp"

#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/temp_dir.hpp"

namespace rr::app {
namespace {

// Reads the bytes as they are, so a comparison shows any change to the file. A file that cannot be
// opened gives an empty string.
std::string read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces what the file held. The stream is a temporary that closes at the end of the statement,
// so the text is on disk before the next line loads it.
void write(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// The first variant stays at the defaults, the second moves the window, video and audio fields,
// and the third the key lists.
TEST(DesktopSettings, every_field_survives_a_write_and_a_read) {
  std::vector<DesktopSettings> variants(3);
  variants[1].width = 1920;
  variants[1].height = 1080;
  // A negative position is valid and must keep its sign.
  variants[1].x = -40;
  variants[1].y = 25;
  variants[1].fullscreen = true;
  variants[1].vsync = false;
  variants[1].fps_cap = 144;
  variants[1].quality = Quality::Low;
  variants[1].master_volume = 0.25f;
  variants[1].mute = true;
  variants[2].quality = Quality::Medium;
  variants[2].keys.of(Control::Fire) = {SDL_SCANCODE_RCTRL, SDL_SCANCODE_KP_0};
  variants[2].keys.of(Control::Back) = {SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_APOSTROPHE};
  // A backslash has to be escaped in a quoted TOML string, so this binding fails to come back if
  // the writer leaves the name raw.
  variants[2].keys.of(Control::SteerLeft) = {SDL_SCANCODE_BACKSLASH};
  for (const DesktopSettings& s : variants) {
    SettingsFile back = parse_settings(format_settings(s), "settings.toml");
    // gtest builds the message only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(back.problems.empty()) << back.problems.front();
    EXPECT_TRUE(back.writable);
    EXPECT_EQ(back.settings, s) << format_settings(s);
  }
}

TEST(DesktopSettings, a_bad_field_names_file_line_and_field_and_only_it_falls_back) {
  struct Case {
    const char* text;
    const char* field;  // expected in the message
    // Looks at the faulty field, which must have its default, and in many cases at a good
    // neighbour, which must keep the value from the text.
    std::function<bool(const DesktopSettings&)> holds;
  };
  // The lambdas below hold this by reference, so it has to be declared before them and outlive the
  // loop.
  const DesktopSettings d;
  const Case cases[] = {
      {"[window]\nheight = 800\nwidth = \"wide\"\n",
       "settings.toml: window.width: expected a whole number from",
       [&](auto& s) { return s.width == d.width && s.height == 800; }},
      {"[window]\nwidth = 100\nvsync = false\n",
       "settings.toml: window.width: expected a whole number from",
       [&](auto& s) { return s.width == d.width && !s.vsync; }},
      {"[window]\nfullscreen = 1\n", "window.fullscreen: expected true or false",
       [&](auto& s) { return s.fullscreen == d.fullscreen; }},
      {"[window]\nx = 5.5\ny = 10\n", "window.x", [&](auto& s) { return !s.x && s.y == 10; }},
      {"[audio]\nmaster_volume = 2.5\nmute = true\n", "audio.master_volume: expected a number",
       [&](auto& s) { return s.master_volume == d.master_volume && s.mute; }},
      {"[audio]\nvolume = 150\n", "audio.volume: expected a whole number from 0 to 100",
       [&](auto& s) { return s.master_volume == d.master_volume; }},
      {"[audio]\nvolume = 0.5\n", "audio.volume: expected a whole number from 0 to 100",
       [&](auto& s) { return s.master_volume == d.master_volume; }},
      {"[video]\nquality = \"ultra\"\n", "video.quality",
       [&](auto& s) { return s.quality == d.quality; }},
      {"[keys]\nfire = [\"Space\", \"NoSuchKey\"]\nswitch_weapon = \"E\"\n", "keys.fire",
       [&](auto& s) {
         // One unknown name drops the whole fire list, not just that entry, while switch_weapon
         // shows that a plain string is read as a list of one key.
         return s.keys.of(Control::Fire) == d.keys.of(Control::Fire) &&
                s.keys.of(Control::SwitchWeapon) == std::vector<int>{SDL_SCANCODE_E};
       }},
      {"[keys]\njump = \"J\"\n", "keys.jump: expected one of the controls",
       [&](auto& s) { return s == d; }},
      {"[window]\nwidht = 1024\n", "window.widht: expected one of the settings of [window]",
       [&](auto& s) { return s == d; }},
      {"[sound]\nvolume = 1\n", "sound: expected one of the sections",
       [&](auto& s) { return s == d; }},
  };
  for (const Case& c : cases) {
    SettingsFile f = parse_settings(c.text, "settings.toml");
    // Exactly one: the good fields beside the fault must not be reported, nor the fault twice.
    ASSERT_EQ(f.problems.size(), 1u) << c.text;
    EXPECT_NE(f.problems[0].find(c.field), std::string::npos) << f.problems[0];
    EXPECT_TRUE(c.holds(f.settings)) << c.text;
    EXPECT_FALSE(f.writable) << c.text;
  }
}

// The volume is a percent in the file, as on the command line and the settings screen; an older
// file's master_volume (0 to 1) is still read, and the next write gives volume.
TEST(DesktopSettings, the_volume_is_a_percent_and_an_older_fraction_still_reads) {
  SettingsFile now = parse_settings("[audio]\nvolume = 40\n", "settings.toml");
  EXPECT_TRUE(now.problems.empty());
  // The file's percent becomes a fraction in memory: 40 / 100 = 0.4.
  EXPECT_FLOAT_EQ(now.settings.master_volume, 0.4f);
  SettingsFile old = parse_settings("[audio]\nmaster_volume = 0.5\n", "settings.toml");
  EXPECT_TRUE(old.problems.empty());
  // The older field is no fault, so the file stays writable and the next save can replace it.
  EXPECT_TRUE(old.writable);
  EXPECT_FLOAT_EQ(old.settings.master_volume, 0.5f);
  std::string written = format_settings(old.settings);
  // 0.5 is written as 50. The line breaks on both sides make this match a whole line, so neither
  // master_volume nor a longer number can pass for it.
  EXPECT_NE(written.find("\nvolume = 50\n"), std::string::npos) << written;
  EXPECT_EQ(written.find("master_volume"), std::string::npos) << written;
}

// The file lists the names its key bindings take, and each listed name binds its key.
TEST(DesktopSettings, the_file_lists_every_key_name_it_accepts) {
  // Puts a name in the form of a TOML string, with a backslash before each quote or backslash: a
  // name of one backslash becomes two between the quotes.
  auto quoted = [](const std::string& name) {
    std::string out = "\"";
    for (char c : name) out += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
    return out + "\"";
  };
  std::string written = format_settings(DesktopSettings{});
  std::vector<std::string> names = key_names();
  // Without a lower bound, an empty list would let the loop over the names pass with nothing
  // checked.
  ASSERT_GT(names.size(), 100u);
  for (const char* expected : {"A", "Space", "Left Shift", "Keypad 0", "F12", "Up"})
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
  std::istringstream lines(written);
  std::string line;
  while (std::getline(lines, line)) EXPECT_LE(line.size(), 80u) << line;
  for (const std::string& name : names) {
    // Searched with its quotes, so that a short name such as A is not found inside another word.
    EXPECT_NE(written.find(quoted(name)), std::string::npos) << name;
    SettingsFile f = parse_settings("[keys]\nfire = [" + quoted(name) + "]\n", "settings.toml");
    EXPECT_TRUE(f.problems.empty()) << name << ": " << f.problems.front();
    EXPECT_EQ(f.settings.keys.of(Control::Fire), std::vector<int>{key_named(name)}) << name;
  }
}

// The settings file's faults read as the data files' do, with the line and what stands in.
TEST(DesktopSettings, a_fault_reads_file_field_expected_found_line_and_fallback) {
  SettingsFile f = parse_settings("[window]\nheight = 800\nwidth = \"wide\"\n", "settings.toml");
  ASSERT_EQ(f.problems.size(), 1u);
  // The range and fallback come from the constants and the default, so changing those needs no
  // edit here. The line is 3 because the section header and height come first.
  EXPECT_EQ(f.problems[0],
            "settings.toml: window.width: expected a whole number from " +
                std::to_string(kMinWindowWidth) + " to " + std::to_string(kMaxWindowSide) +
                ", found \"wide\" (line 3); using " + std::to_string(DesktopSettings{}.width));
}

TEST(DesktopSettings, a_file_that_is_not_toml_gives_every_default_and_says_where) {
  SettingsFile f = parse_settings("[window]\nwidth = 1920\nheight = = 3\n", "/cfg/settings.toml");
  ASSERT_EQ(f.problems.size(), 1u);
  // A search from the end that may only start at 0 is a prefix test: the message must open with
  // the path and the line of the doubled equals sign.
  EXPECT_EQ(f.problems[0].rfind("/cfg/settings.toml: line 3, column ", 0), 0u) << f.problems[0];
  EXPECT_NE(f.problems[0].find("default settings"), std::string::npos) << f.problems[0];
  // The valid width of 1920 before the error is given up too, as text that does not parse yields
  // no fields.
  EXPECT_EQ(f.settings, DesktopSettings{});
  EXPECT_FALSE(f.writable);
}

TEST(DesktopSettings, key_names_read_in_any_case_by_position) {
  SettingsFile f =
      parse_settings("[keys]\nbrake = [\"left shift\", \"RIGHT CTRL\"]\n", "settings.toml");
  ASSERT_TRUE(f.problems.empty()) << f.problems[0];
  EXPECT_EQ(f.settings.keys.of(Control::Brake),
            (std::vector<int>{SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RCTRL}));
  // The lookup goes from key to control and finds the second key of a list as well as the first.
  EXPECT_EQ(f.settings.keys.control_of(SDL_SCANCODE_RCTRL), Control::Brake);
  EXPECT_EQ(KeyBindings::defaults().control_of(SDL_SCANCODE_W), Control::Accelerate);
  EXPECT_EQ(KeyBindings::defaults().control_of(SDL_SCANCODE_F5), std::nullopt);
}

TEST(DesktopSettingsFile, missing_gives_defaults_saved_reads_back_damaged_stays_untouched) {
  testing::TempDir dir;
  // Neither folder exists yet, so the save below must create both. The steps share this path and
  // depend on their order: missing, saved, damaged, then a folder.
  auto path = dir.path() / "nested" / "railyard-rumble" / "settings.toml";
  SettingsFile missing = load_settings(path.string());
  EXPECT_FALSE(missing.existed);
  // A missing file is no fault: nothing is reported, and a first save is allowed.
  EXPECT_TRUE(missing.writable);
  EXPECT_TRUE(missing.problems.empty());

  DesktopSettings s;
  s.width = 1600;
  s.keys.of(Control::Accelerate) = {SDL_SCANCODE_I};
  std::string error;
  ASSERT_TRUE(save_settings(path.string(), s, &error)) << error;
  // No side file with this ending may be left beside the settings after a save.
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".new"));
  SettingsFile back = load_settings(path.string());
  EXPECT_TRUE(back.existed);
  EXPECT_EQ(back.settings, s);

  // The width is valid, but the last line breaks the syntax, so the whole file counts as damaged.
  const std::string damaged = "[window]\nwidth = 1600\n[[[\n";
  write(path, damaged);
  SettingsFile bad = load_settings(path.string());
  EXPECT_FALSE(bad.writable);
  ASSERT_FALSE(bad.problems.empty());
  EXPECT_NE(bad.problems[0].find(path.string()), std::string::npos) << bad.problems[0];
  // Loading must not write: the damaged text is still there, byte for byte, for the player to
  // mend.
  EXPECT_EQ(read(path), damaged);

  // A folder where the file should be: reported, never replaced.
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  SettingsFile folder = load_settings(path.string());
  EXPECT_FALSE(folder.writable);
  EXPECT_FALSE(folder.problems.empty());
  EXPECT_FALSE(save_settings(path.string(), s, &error));
  EXPECT_NE(error.find(path.string()), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

// A FIFO would hold the start and a device would be read without end: each is refused before it
// is opened, and a file far larger than any settings file is refused unread.
TEST(DesktopSettingsFile, a_fifo_a_device_or_a_huge_file_is_refused_unread) {
  testing::TempDir dir;
  const auto fifo = dir.path() / "fifo.toml";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto zero = dir.path() / "zero.toml";
  // A link stands in for a device of the test's own, so the check has to look at what the path
  // leads to.
  std::filesystem::create_symlink("/dev/zero", zero);
  const auto huge = dir.path() / "huge.toml";
  // Two million x's (2 x 1048576) behind a comment sign: valid TOML of about twice the limit, so
  // only its size can have it refused.
  write(huge, "# " + std::string(2u << 20, 'x') + "\n");
  struct Case {
    std::filesystem::path path;
    const char* says;
  };
  for (const Case& c : {Case{fifo, "found a FIFO"}, Case{zero, "not a regular file"},
                        Case{huge, "expected a settings file of at most 1048576 bytes"}}) {
    SCOPED_TRACE(c.path.string());
    SettingsFile file = load_settings(c.path.string());
    EXPECT_FALSE(file.writable) << "never replaced";
    ASSERT_EQ(file.problems.size(), 1u);
    EXPECT_NE(file.problems[0].find(c.says), std::string::npos) << file.problems[0];
    EXPECT_NE(file.problems[0].find(c.path.string()), std::string::npos) << file.problems[0];
  }
}

// Every value and every name the player wrote is cut to 40 characters in its message, so that a
// megabyte in the file makes a notice of a line.
TEST(DesktopSettings, values_and_names_in_messages_are_cut_to_forty_characters) {
  const std::string mb(1000000, 'q');
  const std::string cases[] = {
      "[video]\nquality = \"" + mb + "\"\n",
      "[window]\nwidth = [" +
          [] {
            // Gives 100000 times three characters, an array of some 300 kB where a number belongs.
            std::string s;
            for (int i = 0; i < 100000; ++i) s += "1, ";
            return s;
          }() +
          "1]\n",
      "[" + mb + "]\nx = 1\n",
      "[window]\n" + mb + " = 1\n",
      "[keys]\naccelerate = \"" + mb + "\"\n",
  };
  // The oversized text stands in turn as a string value, an array, a section name, a field name
  // and a key name.
  for (const std::string& text : cases) {
    SettingsFile file = parse_settings(text, "s.toml");
    ASSERT_EQ(file.problems.size(), 1u);
    EXPECT_LT(file.problems[0].size(), 400u) << file.problems[0].substr(0, 400);
    // Forty in a row may appear, 41 may not. The array case has no q in it, so there the length
    // limit above does the checking.
    EXPECT_EQ(file.problems[0].find(std::string(41, 'q')), std::string::npos);
  }
}

}  // namespace
}  // namespace rr::app

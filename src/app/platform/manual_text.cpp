/*
 * Holds the manual's fixed text as one list of sections and prints it for the terminal.
 * manual_sections builds a new list at each call, and only the paths in it depend on its argument.
 * help_footer walks that list and lays it out with wrap_words and help_row; the manual page walks
 * the same list with roff macros, so the text here carries no layout of its own.
 */
#include "app/platform/manual_text.hpp"

#include "app/platform/app_options.hpp"
#include "app/platform/help_formatter.hpp"
#include "app/platform/user_dirs.hpp"
#include "platform/engine/data_dir.hpp"
#include "platform/engine/preference_store.hpp"

namespace rr::app {

std::vector<ManualSection> manual_sections(ManualPaths paths) {
  const bool mine = paths == ManualPaths::ThisPlayer;
  // own is passed as a function and called only for ThisPlayer: with Generic, no path of the
  // running player is looked up. The generic paths are spelled out by hand and have to follow any
  // change of the default places.
  auto path = [mine](std::string (*own)(), const char* generic) {
    return mine ? own() : std::string(generic);
  };
  // Sections and entries appear in this order in both outputs. The keys are plain text, not read
  // from KeyBindings, so a changed default needs a change here too.
  return {
      {"Controls",
       "Keys by their place on the keyboard; the settings file and the VIDEO & CONTROLS screen "
       "remap them.",
       {
           {"W A S D, arrows", "drive: throttle, reverse, steer"},
           {"Shift", "brake"},
           {"Space", "fire"},
           {"Q", "switch weapon"},
           {"Esc", "pause in a match; elsewhere back, close or no"},
           {"F11, Alt+Enter", "fullscreen or a window"},
           {"F12", "save a screenshot (the screen says where)"},
           {"F2, F3", "the ad inspector; the frame times"},
           {"Menus", "the mouse; Tab, arrows and Enter; a gamepad's left stick or d-pad, A and B"},
           {"Gamepad", "left stick steers, triggers drive, X fires, Y switches weapon, LB brakes"},
       }},
      {"Files",
       "",
       {
           {"settings", path(default_settings_path, "~/.config/railyard-rumble/settings.toml")},
           {"progress", path(default_prefs_path, "~/.local/share/railyard-rumble/prefs.sqlite")},
           {"log", path(default_log_path, "~/.local/state/railyard-rumble/railyard.log")},
           {"screenshots", path(screenshot_dir,
                                "the pictures folder (XDG_PICTURES_DIR), else "
                                "~/.local/state/railyard-rumble/screenshots")},
           {"data", path(data_dir, "/usr/share/railyard-rumble/data")},
       }},
      {"Environment",
       "",
       {
           {"XDG_CONFIG_HOME", "moves the settings file (and user-dirs.dirs)"},
           {"XDG_DATA_HOME", "moves the saved progress"},
           {"XDG_STATE_HOME", "moves the log (and the screenshots, without a pictures folder)"},
           {"RR_PREFS_DIR", "folder of the saved progress (as --prefs)"},
           {"RR_DATA_DIR", "folder of the game's data files"},
           {"SDL_VIDEODRIVER", "SDL's video driver (offscreen: no window, for --hidden runs)"},
           {"SDL_AUDIODRIVER", "SDL's audio driver (dummy: silent)"},
       }},
      {"Exit status",
       "",
       {
           {"0", "done: the window was closed, the run went through"},
           {"1", "failed: no display, a data file at fault, a failed run or expectation"},
           {"2", "bad usage: an unknown option, a bad value, a script that cannot be read"},
       }},
  };
}

std::string help_footer() {
  std::string out;
  for (const ManualSection& s : manual_sections(ManualPaths::ThisPlayer)) {
    out += "\n" + s.title + ":\n";
    // The 2 is the indent added to each line. An empty intro wraps to no lines and prints nothing.
    for (const std::string& line : wrap_words(s.intro, kHelpWidth - 2)) out += "  " + line + "\n";
    // With column 20 and help_row's indent of two, a term of up to 17 characters keeps its text
    // beside it: "W A S D, arrows" has 15.
    for (const ManualEntry& e : s.entries) out += help_row(e.term, e.text, 20);
  }
  return out;
}

}  // namespace rr::app

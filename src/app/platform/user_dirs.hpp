// The game's folders in the player's home, after the XDG base directory rules: settings under
// $XDG_CONFIG_HOME (~/.config), the log under $XDG_STATE_HOME (~/.local/state). Saved progress
// keeps its own place (default_prefs_path()), screenshots the pictures folder.
#pragma once

#include <string>

namespace rr::app {

// <$XDG_CONFIG_HOME or ~/.config>/railyard-rumble
std::string config_dir();
// <$XDG_STATE_HOME or ~/.local/state>/railyard-rumble
std::string state_dir();
// Where F12 writes its screenshots: the pictures folder of the desktop's user-dirs.dirs
// (XDG_PICTURES_DIR, as xdg-user-dir reads it), else <state_dir()>/screenshots. A pictures folder
// set to the home folder itself means none, as the desktop reads it.
std::string screenshot_dir();

}  // namespace rr::app

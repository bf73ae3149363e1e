// The desktop's own settings, kept between runs in a TOML file the player may edit:
// $XDG_CONFIG_HOME/railyard-rumble/settings.toml. Window size, position and mode, vsync and the
// frame cap, the rendering quality, the master volume and mute, and the key bindings. (The
// settings panel's sound, music and control scheme stay in the preference store.)
//
// A damaged file never stops the game: a syntax error gives the defaults, a bad field its own
// default, each with a message naming the file, the place and what was expected; such a file is
// kept as it is (not rewritten at exit) so that the player can mend it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/platform/key_bindings.hpp"

namespace rr::app {

// The rendering quality levels, lowest first, then Auto (the renderer holds the frame budget);
// the file stores their names.
enum class Quality { Low, Medium, High, Auto };
const char* quality_name(Quality q);
std::optional<Quality> quality_named(const std::string& name);

struct DesktopSettings {
  int width = 1280, height = 720;
  std::optional<int> x, y;  // the window's position; unset: centred
  bool fullscreen = false;
  bool vsync = true;
  int fps_cap = 0;  // frames per second at most; 0: none (vsync paces, or the display's rate)
  Quality quality = Quality::Auto;
  float master_volume = 1.0f;  // 0 … 1, over every sound of the game
  bool mute = false;
  KeyBindings keys = KeyBindings::defaults();
  bool operator==(const DesktopSettings&) const = default;
};

inline constexpr int kMinWindowWidth = 640, kMinWindowHeight = 360;
inline constexpr int kMaxWindowSide = 16384;
inline constexpr int kMaxFpsCap = 1000;

struct SettingsFile {
  DesktopSettings settings;
  std::vector<std::string> problems;  // one line each, naming the file and the field
  bool existed = false;
  // False when the file must be kept as it is: it had problems (or could not be read).
  bool writable = true;
};

// <config_dir()>/settings.toml
std::string default_settings_path();

// Reads the file; a missing file gives the defaults without a problem.
SettingsFile load_settings(const std::string& path);
// Parses the text of a file named `path` (used in messages).
SettingsFile parse_settings(const std::string& text, const std::string& path);
std::string format_settings(const DesktopSettings& settings);
// Writes the file whole through a temporary file, creating the folder; false with the reason.
bool save_settings(const std::string& path, const DesktopSettings& settings, std::string* error);

}  // namespace rr::app

/*
 * Works out the folder paths from the environment and the user's home; it composes strings only
 * and creates nothing on disk.
 */
#include "app/platform/user_dirs.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace rr::app {

namespace {

namespace fs = std::filesystem;

constexpr const char* kAppFolder = "railyard-rumble";

std::string game_folder(const char* variable, const fs::path& under_home) {
  // Relative XDG paths are invalid and must be ignored.
  if (const char* v = std::getenv(variable); v && *v && fs::path(v).is_absolute())
    return (fs::path(v) / kAppFolder).string();
  std::string home;
  if (const char* h = std::getenv("HOME"); h && *h) home = h;
  // The user database stands in for an unset or empty HOME. If that fails too, the path becomes
  // relative to the working directory: ./.config/railyard-rumble.
  if (home.empty())
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
  return (fs::path(home.empty() ? "." : home) / under_home / kAppFolder).string();
}

}  // namespace

std::string config_dir() {
  return game_folder("XDG_CONFIG_HOME", ".config");
}

std::string state_dir() {
  return game_folder("XDG_STATE_HOME", fs::path(".local") / "state");
}

}  // namespace rr::app

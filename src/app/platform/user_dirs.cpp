#include "app/platform/user_dirs.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace rr::app {

namespace {

namespace fs = std::filesystem;

constexpr const char* kAppFolder = "railyard-rumble";

std::string home_dir() {
  std::string home;
  if (const char* h = std::getenv("HOME"); h && *h) home = h;
  if (home.empty())
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
  return home.empty() ? "." : home;
}

// An XDG base folder: the variable when it holds an absolute path (relative ones are invalid
// and must be ignored), else its default under the home folder.
fs::path base_dir(const char* variable, const fs::path& under_home) {
  if (const char* v = std::getenv(variable); v && *v && fs::path(v).is_absolute()) return v;
  return fs::path(home_dir()) / under_home;
}

std::string game_folder(const char* variable, const fs::path& under_home) {
  return (base_dir(variable, under_home) / kAppFolder).string();
}

// XDG_PICTURES_DIR="$HOME/Pictures" in user-dirs.dirs: a path that is absolute or starts with
// $HOME/; empty when the file or the line is missing.
std::string pictures_dir() {
  std::ifstream in(base_dir("XDG_CONFIG_HOME", ".config") / "user-dirs.dirs");
  const std::string key = "XDG_PICTURES_DIR=";
  std::string line, found;
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) != 0) continue;
    std::string v = line.substr(key.size());
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (v.rfind("$HOME/", 0) == 0)
      found = (fs::path(home_dir()) / v.substr(6)).string();
    else if (fs::path(v).is_absolute())
      found = v;
  }
  if (found.empty()) return {};
  std::error_code ec;
  if (fs::equivalent(found, home_dir(), ec)) return {};
  return found;
}

}  // namespace

std::string config_dir() {
  return game_folder("XDG_CONFIG_HOME", ".config");
}

std::string state_dir() {
  return game_folder("XDG_STATE_HOME", fs::path(".local") / "state");
}

std::string screenshot_dir() {
  std::string pictures = pictures_dir();
  if (!pictures.empty()) return pictures;
  return (fs::path(state_dir()) / "screenshots").string();
}

}  // namespace rr::app

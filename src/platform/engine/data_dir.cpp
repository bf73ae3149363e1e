/*
 * Finds the data folder by trying a list of places in order and taking the first that is a
 * directory. The environment variable is read on every call and wins without a check that the
 * folder exists, while the search runs once and its result is kept, even an empty one.
 */
#include "platform/engine/data_dir.hpp"

#include <cstdlib>
#include <filesystem>
#include <vector>

#ifndef RR_DATA_RELATIVE
#define RR_DATA_RELATIVE "../share/railyard-rumble/data"
#endif
#ifndef RR_INSTALL_DATA_DIR
#define RR_INSTALL_DATA_DIR ""
#endif

namespace rr {

namespace fs = std::filesystem;

std::string executable_dir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return {};
  return exe.parent_path().string();
}

namespace {

bool is_dir(const fs::path& p) {
  std::error_code ec;
  return !p.empty() && fs::is_directory(p, ec);
}

std::string find_from_executable() {
  std::vector<fs::path> candidates;
  if (std::string exe = executable_dir(); !exe.empty()) {
    fs::path dir(exe);
    candidates.push_back(dir / RR_DATA_RELATIVE);
    // For an executable in /a/b/c these three lines try /a/b/c/data, /a/b/data and /a/data, in
    // that order.
    candidates.push_back(dir / "data");
    candidates.push_back(dir.parent_path() / "data");
    candidates.push_back(dir.parent_path().parent_path() / "data");
  }
  candidates.emplace_back(RR_INSTALL_DATA_DIR);
  candidates.emplace_back("data");  // builds that preload their files beside the start folder
  for (const fs::path& c : candidates)
    if (is_dir(c)) return fs::weakly_canonical(c).string();
  return {};
}

}  // namespace

std::string data_dir() {
  if (const char* env = std::getenv("RR_DATA_DIR"); env && *env) return env;
  // The executable does not move while it runs.
  static const std::string found = find_from_executable();
  return found;
}

}  // namespace rr

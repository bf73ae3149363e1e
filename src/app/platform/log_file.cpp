/*
 * Prepares the log file and gathers the text of its head. open_log_file asks replaceable about
 * both the log and its .old neighbour before it moves anything, then renames the last log and has
 * Log::set_file start the new one. The head is tied to that check: log_first_line starts with
 * kLogHead, which replaceable looks for on a later run. graphics_head_lines needs a current GL
 * context; the other descriptions do not.
 */
#include "app/platform/log_file.hpp"

#include <sys/stat.h>
#include <sys/utsname.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <SDL2/SDL.h>

#include "app/render/gl.hpp"
#include "platform/engine/log.hpp"

namespace rr::app {

namespace fs = std::filesystem;

namespace {

// Empty when `path` may be replaced as the game's log (missing, or the game's own), else why not.
std::string replaceable(const std::string& path, LogPlace place) {
  struct stat st {};
  // lstat reports on a link itself; stat would follow it, and the S_ISLNK test below could never
  // be true.
  if (::lstat(path.c_str(), &st) != 0) return "";  // missing: nothing to keep
  if (S_ISDIR(st.st_mode)) return path + " is a folder";
  if (S_ISLNK(st.st_mode)) return path + " is a link, not the game's own log";
  if (!S_ISREG(st.st_mode)) return path + " is not a regular file";
  // An empty file has nothing to lose, so it passes without a head even at a given path.
  if (place == LogPlace::Default || st.st_size == 0) return "";
  std::ifstream in(path, std::ios::binary);
  std::string head(kLogHead.size(), '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than the head fails the read, so the stream tests false and the file is
  // refused.
  if (in && head == kLogHead) return "";
  return path + " is not a log of this game";
}

std::string first_os_release_name() {
  std::ifstream in("/etc/os-release");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
    // 12 is the length of the key with its equals sign.
    std::string v = line.substr(12);
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return v;
  }
  return "";
}

}  // namespace

std::string open_log_file(const std::string& path, LogPlace place, const std::string& first_line) {
  if (path.empty()) return "";
  std::string why = replaceable(path, place);
  const std::string old = path + ".old";
  // The rename below would overwrite PATH.old, so that file has to pass the same test before
  // anything is moved.
  if (why.empty()) why = replaceable(old, place);
  if (!why.empty()) return why + "; the log is written only to a new file or the game's own log";
  std::error_code ec;
  fs::path p(path);
  // The calls given ec report into it instead of throwing. It is not read afterwards: whether the
  // log opens is decided by set_file.
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  if (fs::exists(p, ec)) fs::rename(p, fs::path(old), ec);
  if (!Log::set_file(path, first_line)) return "the log file " + path + " cannot be written";
  return "";
}

std::string build_description() {
#ifdef NDEBUG
  std::string type = "optimised";
#else
  std::string type = "debug";
#endif
#if defined(__SANITIZE_ADDRESS__)
  type += ", AddressSanitizer";
#elif defined(__SANITIZE_THREAD__)
  type += ", ThreadSanitizer";
#endif
#if defined(__clang__)
  // Clang defines __GNUC__ as well, so it is tested first.
  type += ", clang " __clang_version__;
#elif defined(__GNUC__)
  type += ", gcc " __VERSION__;
#endif
#ifdef __EMSCRIPTEN__
  type += ", browser";
#endif
  return type;
}

std::string system_description() {
  std::string out;
  struct utsname u {};
  if (::uname(&u) == 0) out = std::string(u.sysname) + " " + u.release + " " + u.machine;
  const std::string distribution = first_os_release_name();
  if (!distribution.empty()) out += (out.empty() ? "" : ", ") + distribution;
  return out.empty() ? "unknown" : out;
}

std::string log_first_line(const std::string& version) {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char when[64];
  std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S %z", &local);
  return std::string(kLogHead) + " " + version + ", started " + when;
}

std::vector<std::string> log_head_lines(const LogHeadFacts& f) {
  return {"build: " + build_description(), "system: " + system_description(), "data: " + f.data_dir,
          "store: " + f.store_path,        "settings: " + f.settings_path,    "log: " + f.log_path};
}

std::vector<std::string> graphics_head_lines() {
  auto gl = [](GLenum what) {
    // glGetString returns null on an error, and a std::string must not be built from null.
    const GLubyte* s = glGetString(what);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("unknown");
  };
  const char* driver = SDL_GetCurrentVideoDriver();
  return {std::string("video driver: ") + (driver ? driver : "none"),
          "GL renderer: " + gl(GL_RENDERER) + " (" + gl(GL_VENDOR) + ")",
          "GL version: " + gl(GL_VERSION)};
}

}  // namespace rr::app

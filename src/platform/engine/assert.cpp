/*
 * Turns a failed check into either a process abort or a single log line per source place,
 * according to a process-wide mode. The build type only picks the starting mode; set_assert_mode()
 * can switch it while the program runs.
 */
#include "platform/engine/assert.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "platform/engine/log.hpp"

namespace rr {

namespace {
#ifdef NDEBUG
constexpr AssertMode kDefaultMode = AssertMode::LogOnce;
#else
constexpr AssertMode kDefaultMode = AssertMode::Abort;
#endif

std::atomic<AssertMode>& mode() {
  static std::atomic<AssertMode> m{kDefaultMode};
  return m;
}

std::string describe(const char* condition, const char* message, const char* file, int line) {
  return std::string("Assertion failed: ") + message + " (" + condition + ") at " + file + ":" +
         std::to_string(line);
}
}  // namespace

AssertMode assert_mode() {
  return mode().load();
}

void set_assert_mode(AssertMode m) {
  mode().store(m);
}

void assert_failed(const char* condition, const char* message, const char* file, int line) {
  std::string text = describe(condition, message, file, line);
  if (assert_mode() == AssertMode::Abort) {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    std::abort();
  }
  // The set is shared by callers on any thread, hence the lock, which is released before logging.
  // The key is file and line, so one place is logged once even if its message varies.
  static std::mutex mutex;
  static std::set<std::pair<std::string, int>> reported;
  {
    std::lock_guard lock(mutex);
    if (!reported.emplace(file, line).second) return;
  }
  Log::info(text);
}

}  // namespace rr

// The window's log file: which file may be taken for it, the last run's kept beside it as
// PATH.old, and the head that makes a log useful in a bug report (version, build, system, paths,
// then the video driver and the renderer once the window is up). Lines in the file carry their
// time; the head's first line is how the game knows a file as its own log.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rr::app {

// The first words of every log file the game writes.
inline constexpr std::string_view kLogHead = "Railyard Rumble log";

// What a log file is opened for: the game's own default place, or a path the player gave.
enum class LogPlace { Default, Given };

// Opens `path` as this run's log, after moving the last run's log to PATH.old. Only the game's
// own log is moved or replaced: at a given path, a file that does not begin with the log head
// (the player's notes), a folder, a link or a device is refused with the reason, and nothing is
// touched. At the default place any regular file is the game's own (a log of an older version
// has no head). The file begins with `first_line` (log_first_line). Empty on success, else the
// reason.
std::string open_log_file(const std::string& path, LogPlace place, const std::string& first_line);

// The log head's first line: kLogHead, the version and the date and time the run began.
std::string log_first_line(const std::string& version);
// The rest of the head, logged just after the file opens.
struct LogHeadFacts {
  std::string data_dir, store_path, settings_path, log_path;
};
std::vector<std::string> log_head_lines(const LogHeadFacts& facts);
// The head's last lines, once the window and its GL context are up: SDL's video driver, the GL
// renderer and version.
std::vector<std::string> graphics_head_lines();
// The build (type, compiler) and the system (kernel, distribution) this binary runs on.
std::string build_description();
std::string system_description();

}  // namespace rr::app

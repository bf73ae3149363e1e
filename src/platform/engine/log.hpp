// The engine's information log. Thread-safe: the ad SDK writes from its own threads.
// Lines go to standard error (unless muted), to an optional file and to every capture sink.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace rr {

class Log {
 public:
  using Sink = std::function<void(const std::string& line)>;

  static void info(std::string_view line);

  // Adds a sink that receives every line; returns an id for remove_sink. Sinks run under the
  // log's lock, in the writing thread, so they must be short and must not log themselves.
  static int add_sink(Sink sink);
  static void remove_sink(int id);
  static void set_stderr(bool on);
  // Appends every line to `path` as well, each after its local time of day ("23:40:01.250 ");
  // `first_line`, when given, is written first as it is (a head that names the file's kind and
  // the date). An empty path closes the file.
  static bool set_file(const std::string& path, std::string_view first_line = {});
  // The local time of day as the file's lines carry it, to the millisecond.
  static std::string time_of_day();
};

// Collects log lines for tests and the scenario driver for as long as it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const;
  // The lines from position `first` on (empty when there are no more).
  std::vector<std::string> lines_from(size_t first) const;
  size_t size() const;
  bool contains(std::string_view line) const;
  void clear();

 private:
  int id_ = 0;
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace rr

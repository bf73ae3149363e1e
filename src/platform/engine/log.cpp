/*
 * Hands each line, under one process-wide mutex, to standard error, an optional file and the
 * registered sinks. Changes to those outputs take the same mutex, so a line sees one consistent
 * set. LogCapture is such a sink: it stores lines under its own mutex, taken inside the log's lock
 * and never the other way round.
 */
#include "platform/engine/log.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>

namespace rr {

namespace {
struct LogState {
  std::mutex mutex;
  std::map<int, Log::Sink> sinks;
  int next_id = 1;
  bool to_stderr = true;
  FILE* file = nullptr;
};
// Built on first use, so logging also works during static initialisation.
LogState& state() {
  static LogState s;
  return s;
}
}  // namespace

void Log::info(std::string_view line) {
  LogState& s = state();
  std::string text(line);
  std::lock_guard lock(s.mutex);
  if (s.to_stderr) std::fprintf(stderr, "%s\n", text.c_str());
  if (s.file) {
    std::fprintf(s.file, "%s %s\n", time_of_day().c_str(), text.c_str());
    std::fflush(s.file);
  }
  for (auto& [id, sink] : s.sinks) sink(text);
}

int Log::add_sink(Sink sink) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  // Ids rise and the map is ordered by them, so sinks run in the order they were added.
  int id = s.next_id++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::remove_sink(int id) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(id);
}

void Log::set_stderr(bool on) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.to_stderr = on;
}

bool Log::set_file(const std::string& path, std::string_view first_line) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  // The old file is closed first, so a failed open returns false and leaves no file.
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  if (path.empty()) return true;
  s.file = std::fopen(path.c_str(), "a");
  if (s.file && !first_line.empty()) {
    std::fprintf(s.file, "%.*s\n", static_cast<int>(first_line.size()), first_line.data());
    std::fflush(s.file);
  }
  return s.file != nullptr;
}

std::string Log::time_of_day() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  // Keeps the part within the second: 61250 ms gives 250.
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&t, &local);
  char out[32];
  std::snprintf(out, sizeof out, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min, local.tm_sec,
                static_cast<int>(ms));
  return out;
}

LogCapture::LogCapture() {
  id_ = Log::add_sink([this](const std::string& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
  });
}

LogCapture::~LogCapture() {
  // Waits for the log's lock, so no sink call still uses the members when they are destroyed.
  Log::remove_sink(id_);
}

std::vector<std::string> LogCapture::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::vector<std::string> LogCapture::lines_from(size_t first) const {
  std::lock_guard lock(mutex_);
  // With 3 lines, 1 gives the last two and 3 gives none.
  if (first >= lines_.size()) return {};
  return std::vector<std::string>(lines_.begin() + static_cast<std::ptrdiff_t>(first),
                                  lines_.end());
}

size_t LogCapture::size() const {
  std::lock_guard lock(mutex_);
  return lines_.size();
}

bool LogCapture::contains(std::string_view line) const {
  std::lock_guard lock(mutex_);
  for (const auto& l : lines_)
    if (l == line) return true;
  return false;
}

void LogCapture::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace rr

/*
 * Reports ad events to registered observers and, when a file is open, writes their analytics names
 * to it. GA_Log is the entry point: it runs the observers first, then looks up the name and passes
 * it to LogGAEvent, which can also be called directly and then bypasses the observers. The
 * observers, the file and the id counter live in one process-wide Reporter, and its single mutex
 * guards them all. That mutex is not recursive, so no function here may call another one that
 * locks while it holds the lock itself.
 */
#include "ads/analytics/admob_ga_helper.hpp"

#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "ads/analytics/logging.hpp"

namespace rr {

namespace {

// The map is ordered by id and ids only go up, so observers run in the order in which they were
// added.
struct Reporter {
  std::mutex mutex;
  std::ofstream sink;
  std::map<int, AdmobGA_Helper::Observer> observers;
  // The first id handed out is 1, and removing an observer does not give its id back for reuse.
  int next_id = 1;
};

// The static is built on the first call, and the language guarantees that simultaneous first calls
// build it only once. It can therefore be used during the start-up of other static objects too.
Reporter& reporter() {
  static Reporter r;
  return r;
}

}  // namespace

// Example: Initialized reaches the observers and then the file as Admob_Initialized.
// InterstialOffline has no analytics name, so it reaches the observers and the log line but not
// the file.
void AdmobGA_Helper::GA_Log(AdmobGAEvents log) {
  {
    // The inner block releases the lock before LogGAEvent takes the same mutex; without it, this
    // thread would wait for itself. For the same reason an observer must not add or remove
    // observers. Each one is called without a test, so it must hold a callable.
    Reporter& r = reporter();
    std::lock_guard lock(r.mutex);
    for (auto& [id, fn] : r.observers) fn(log);
  }
  // The lock is free between the observers and this write, so with several reporting threads the
  // file may list events in a different order from the one the observers saw.
  if (const char* name = analytics_name(log)) LogGAEvent(name);
  if (log == AdmobGAEvents::InterstialOffline) Logging::Log(kOfflineLine);
}

void AdmobGA_Helper::LogGAEvent(std::string_view log) {
  Reporter& r = reporter();
  std::lock_guard lock(r.mutex);
  if (!r.sink.is_open()) return;
  // The nested braces make a JSON object with one key, for example {"event":"Admob_Initialized"}.
  // Quotes and line breaks inside the text are escaped by dump, which keeps each event on one
  // line.
  r.sink << nlohmann::json{{"event", std::string(log)}}.dump() << '\n';
  // Flushing after each line lets a reader of the file see the event at once and keeps it out of
  // the stream's buffer if the process ends abruptly.
  r.sink.flush();
}

bool AdmobGA_Helper::set_sink_file(const std::string& path) {
  Reporter& r = reporter();
  std::lock_guard lock(r.mutex);
  // The old file is closed before the new path is tried, so after a failed open nothing is written
  // until a later call succeeds.
  if (r.sink.is_open()) r.sink.close();
  if (path.empty()) return true;
  // Append mode keeps the lines already in the file, so naming the same path again continues it.
  r.sink.open(path, std::ios::app);
  if (!r.sink.is_open()) {
    Logging::Log("Analytics file cannot be opened: " + path);
    return false;
  }
  return true;
}

int AdmobGA_Helper::add_observer(Observer observer) {
  Reporter& r = reporter();
  std::lock_guard lock(r.mutex);
  const int id = r.next_id++;
  r.observers.emplace(id, std::move(observer));
  return id;
}

// An unknown id is ignored. The call waits for the lock, so when another thread is in the middle
// of reporting, the observer has finished by the time this returns and will not be called again.
void AdmobGA_Helper::remove_observer(int id) {
  Reporter& r = reporter();
  std::lock_guard lock(r.mutex);
  r.observers.erase(id);
}

}  // namespace rr

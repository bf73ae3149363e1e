// A fault found in a data file, and the refusal of a file that has any. Every reader of game data
// reports in one form, "FILE: FIELD: expected WHAT, found WHAT", so the player, the log and the
// tests read the same line whichever file is at fault.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/log.hpp"

namespace rr {

struct DataFault {
  std::string file;
  std::string field;     // a path into the document ("levels[3].rivals"), or "line 3, column 7"
  std::string expected;  // "a number from 0 to 2"
  std::string found;     // the value as written (40 characters at most), or "nothing"

  // "FILE: FIELD: expected EXPECTED, found FOUND"
  std::string text() const;
  bool operator==(const DataFault&) const = default;
};

// Thrown by a data file's reader when the file has a fault: it holds every fault of the file
// (and of the other files read with it), so one run shows the whole list.
class DataError : public std::runtime_error {
 public:
  explicit DataError(std::vector<DataFault> faults);
  const std::vector<DataFault>& faults() const { return faults_; }
  // One line per fault.
  std::vector<std::string> lines() const;

 private:
  std::vector<DataFault> faults_;
};

// Runs `read` and adds the faults of a DataError it throws to `faults`; true when it threw none.
template <class Read>
bool collect_faults(std::vector<DataFault>& faults, Read&& read) {
  try {
    read();
    return true;
  } catch (const DataError& e) {
    faults.insert(faults.end(), e.faults().begin(), e.faults().end());
    return false;
  }
}

// For a screen that still opens without its file: `read()`, or on a DataError a log line per
// fault, each followed by "; " and `consequence`, and the built-in defaults.
template <class Read>
auto read_or_defaults(Read&& read, const std::string& consequence) -> decltype(read()) {
  try {
    return read();
  } catch (const DataError& e) {
    for (const std::string& line : e.lines()) Log::info(line + "; " + consequence);
    return {};
  }
}

}  // namespace rr

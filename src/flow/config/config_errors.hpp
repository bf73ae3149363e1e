// Faults found while reading a data file. Each names the file, the field and what was expected;
// the reader keeps the field's default so the scene still builds, and the builder logs every fault.
#pragma once

#include <string>
#include <vector>

namespace rr::flow {

class ConfigErrors {
 public:
  void add(const std::string& file, const std::string& field, const std::string& expected);
  const std::vector<std::string>& lines() const { return lines_; }
  bool empty() const { return lines_.empty(); }
  // Writes every fault to the engine log.
  void log_all() const;

 private:
  std::vector<std::string> lines_;
};

}  // namespace rr::flow

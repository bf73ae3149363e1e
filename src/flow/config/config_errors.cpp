/*
 * Collects configuration faults as finished text lines in the order they were found; nothing
 * reaches the log until log_all is called.
 */
#include "flow/config/config_errors.hpp"

#include "platform/engine/log.hpp"

namespace rr::flow {

void ConfigErrors::add(const std::string& file, const std::string& field,
                       const std::string& expected) {
  lines_.push_back("Configuration error in " + file + ": " + field + ": " + expected);
}

void ConfigErrors::log_all() const {
  for (const auto& line : lines_) Log::info(line);
}

}  // namespace rr::flow

/*
 * Formats faults as text, one line each, both for the what() message of a DataError and for
 * callers that want separate lines.
 */
#include "platform/data/data_fault.hpp"

namespace rr {

namespace {

std::string joined_lines(const std::vector<DataFault>& faults) {
  std::string out;
  for (const DataFault& f : faults) out += (out.empty() ? "" : "\n") + f.text();
  return out;
}

}  // namespace

std::string DataFault::text() const {
  return file + ": " + field + ": expected " + expected + ", found " + found;
}

// The base class is initialised before faults_, so the message is built before the vector is moved
// from.
DataError::DataError(std::vector<DataFault> faults)
    : std::runtime_error(joined_lines(faults)), faults_(std::move(faults)) {}

std::vector<std::string> DataError::lines() const {
  std::vector<std::string> out;
  for (const DataFault& f : faults_) out.push_back(f.text());
  return out;
}

}  // namespace rr

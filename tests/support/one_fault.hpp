// The data tests' common question: did a reader refuse its file with exactly one fault, at this
// file and field?
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/data_fault.hpp"

namespace rr::testing {

// The faults a reader refused its file with; empty when it accepted the file.
template <class Read>
std::vector<DataFault> faults_of(Read&& read) {
  std::vector<DataFault> faults;
  collect_faults(faults, read);
  return faults;
}

// Passes when `faults` is exactly one fault, naming `file` and `field`; the message lists what
// was found instead.
inline ::testing::AssertionResult one_fault_at(const std::vector<DataFault>& faults,
                                               const std::string& file, const std::string& field) {
  if (faults.size() == 1 && faults[0].file == file && faults[0].field == field)
    return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure();
  failure << "expected one fault at " << file << ": " << field << ", found " << faults.size();
  for (const DataFault& f : faults) failure << "\n  " << f.text();
  return failure;
}

}  // namespace rr::testing

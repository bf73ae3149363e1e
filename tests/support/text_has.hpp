// Whether a text (a log, a script's output) holds a fragment: the tests' most common question.
#pragma once

#include <string>

namespace rr::testing {

inline bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace rr::testing

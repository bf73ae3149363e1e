// Why an ad request (or a presentation) failed. The ad layer only appends its text form to a line.
#pragma once

#include <cstdint>
#include <string>

namespace rr {

struct SdkLoadFailure {
  int32_t code = 0;
  std::string message;

  // The text form: the network's message, unchanged.
  const std::string& text() const { return message; }
};

}  // namespace rr

// One ad request. The game always sends a fresh request with default settings.
#pragma once

#include <string>
#include <vector>

namespace rr {

struct SdkRequest {
  std::vector<std::string> keywords;
};

}  // namespace rr

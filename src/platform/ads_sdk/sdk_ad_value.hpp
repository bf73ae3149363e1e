// The revenue an ad reports with its paid event.
#pragma once

#include <cstdint>
#include <string>

namespace rr {

struct SdkAdValue {
  int64_t value_micros = 0;
  std::string currency_code;
};

}  // namespace rr

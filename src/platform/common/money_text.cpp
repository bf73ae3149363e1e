#include "platform/common/money_text.hpp"

namespace rr {

std::string money_text(int64_t dollars) {
  // The magnitude as unsigned, so that the most negative value has one too.
  uint64_t v = dollars < 0 ? 0 - static_cast<uint64_t>(dollars) : static_cast<uint64_t>(dollars);
  std::string digits = std::to_string(v), grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return (dollars < 0 ? "-$ " : "$ ") + grouped;
}

}  // namespace rr

// Lower-casing of names and keys for comparisons that ignore case (ASCII letters only).
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace rr {

inline std::string ascii_lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace rr

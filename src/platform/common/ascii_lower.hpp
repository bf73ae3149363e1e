// Lower-casing of names and keys for comparisons that ignore case, and upper-casing of labels
// (ASCII letters only).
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

inline std::string ascii_upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace rr

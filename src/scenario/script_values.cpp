/*
 * Reads script words as typed values and compares numbers within a tolerance. A parser takes a
 * word whole or returns nothing, leaving the message to its caller. parse_arg chooses the reading
 * by argument kind and needs the engine only to look up objects.
 */
#include "scenario/script_values.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/engine/engine.hpp"

namespace rr::scenario {

std::optional<int32_t> parse_int(std::string_view word) {
  // from_chars accepts no leading plus, so one is removed: "+5" reads as 5, while "++5" fails.
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  if (word.empty()) return std::nullopt;
  int64_t v = 0;
  auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (ec != std::errc() || ptr != word.data() + word.size()) return std::nullopt;
  // Parsing in 64 bits lets 2147483648 be read and then refused here instead of wrapping.
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(v);
}

std::optional<uint64_t> parse_uint64(std::string_view word) {
  if (word.empty()) return std::nullopt;
  uint64_t v = 0;
  // For an unsigned type from_chars takes no minus, and no plus is stripped here, so both "-5" and
  // "+5" are refused.
  auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (ec != std::errc() || ptr != word.data() + word.size()) return std::nullopt;
  return v;
}

std::optional<float> parse_float(std::string_view word) {
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  if (word.empty()) return std::nullopt;
  // Only plain decimal forms: from_chars would also take "inf" and "nan".
  if (!std::all_of(word.begin(), word.end(), [](char c) {
        // This only filters characters. "1-2" gets through and is refused later, because the
        // number ends before the word does.
        return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'e' || c == 'E' || c == '+';
      }))
    return std::nullopt;
  double v = 0;
#if defined(__EMSCRIPTEN__)
  // The WebAssembly toolchain's C++ library has no floating-point from_chars; the characters are
  // already checked, so strtod reads the same numbers.
  std::string text(word);
  char* end = nullptr;
  v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::nullopt;
#else
  auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (ec != std::errc() || ptr != word.data() + word.size()) return std::nullopt;
#endif
  // The range is checked before narrowing: 1e39 fits a double but not a float. The finite test
  // catches the infinity strtod returns for "1e999".
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(v);
}

std::optional<bool> parse_bool(std::string_view word) {
  if (word == "yes" || word == "true") return true;
  if (word == "no" || word == "false") return false;
  return std::nullopt;
}

std::optional<Value> parse_arg(std::string_view word, ArgKind kind, Engine* engine) {
  switch (kind) {
    case ArgKind::None:
      return Value{};
    case ArgKind::Int:
      if (auto i = parse_int(word)) return Value{*i};
      return std::nullopt;
    case ArgKind::Float:
      if (auto f = parse_float(word)) return Value{*f};
      return std::nullopt;
    case ArgKind::Bool:
      // Stricter than parse_bool: "yes" and "no" are refused as operation arguments.
      if (word == "true") return Value{true};
      if (word == "false") return Value{false};
      return std::nullopt;
    case ArgKind::Text:
      return Value{std::string(word)};
    case ArgKind::Object: {
      if (!engine) return std::nullopt;
      ObjectRef o = engine->find_by_name(word);
      if (!o) return std::nullopt;
      return Value{o};
    }
  }
  return std::nullopt;
}

bool floats_match(double actual, double expected) {
  // The tolerance is 0.0001 up to an expected size of 1 and grows in proportion beyond it: for 200
  // it is 0.02, so 200.01 matches. A NaN on either side never matches, as its comparison is false.
  double tolerance = std::max(1e-4, 1e-4 * std::fabs(expected));
  return std::fabs(actual - expected) <= tolerance;
}

}  // namespace rr::scenario

/*
 * Builds CLI11 validators that return an empty string for a good value and a sentence naming the
 * bad value otherwise. They only check: the text is left unchanged, and CLI11 converts it to the
 * option's type itself. Text that merely starts with a number is refused, so "12abc" does not pass
 * as 12.
 */
#include "app/platform/cli_checks.hpp"

#include <charconv>
#include <sstream>

namespace rr::app {
namespace {

// Stream formatting drops trailing zeros: 0.1 shows as "0.1", where std::to_string would give
// "0.100000".
std::string shown(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

}  // namespace

CLI::Validator whole_number(int64_t lo, int64_t hi) {
  return CLI::Validator(
      [lo, hi](std::string& v) -> std::string {
        int64_t n = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        if (v.empty() || end != v.data() + v.size()) {
          if (ec == std::errc::result_out_of_range)
            return v + " is not in range " + std::to_string(lo) + " to " + std::to_string(hi);
          return (v.empty() ? std::string("an empty value") : v) +
                 " is not a number (a whole number from " + std::to_string(lo) + " to " +
                 std::to_string(hi) + ")";
        }
        // On overflow from_chars leaves n at 0, which may lie inside the range, so the error code
        // has to be tested too.
        if (ec == std::errc::result_out_of_range || n < lo || n > hi)
          return v + " is not in range " + std::to_string(lo) + " to " + std::to_string(hi);
        return {};
      },
      "");
}

CLI::Validator any_whole_number() {
  return CLI::Validator(
      [](std::string& v) -> std::string {
        uint64_t n = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        if (ec == std::errc::result_out_of_range) return v + " is too large a number";
        // For an unsigned type from_chars takes no minus sign, so "-1" ends here.
        if (v.empty() || ec != std::errc() || end != v.data() + v.size())
          return (v.empty() ? std::string("an empty value") : v) +
                 " is not a number (a whole number, 0 or more)";
        return {};
      },
      "");
}

CLI::Validator decimal_number(double lo, double hi) {
  return CLI::Validator(
      [lo, hi](std::string& v) -> std::string {
        double n = 0;
        size_t used = 0;
        try {
          n = std::stod(v, &used);
        } catch (const std::exception&) {
          used = 0;
        }
        if (v.empty() || used != v.size())
          return (v.empty() ? std::string("an empty value") : v) + " is not a number (" +
                 shown(lo) + " to " + shown(hi) + ")";
        // Written as a negated "inside" test to refuse NaN as well: std::stod reads "nan", and
        // both comparisons are then false.
        if (!(n >= lo && n <= hi)) return v + " is not in range " + shown(lo) + " to " + shown(hi);
        return {};
      },
      "");
}

CLI::Validator one_of(std::vector<std::string> names) {
  // Captures a copy, because the validator is used after this call has returned.
  return CLI::Validator(
      [names](std::string& v) -> std::string {
        for (const std::string& n : names)
          if (v == n) return {};
        std::string list;
        for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
        return (v.empty() ? std::string("an empty value") : v) + " is not one of " + list;
      },
      "");
}

}  // namespace rr::app

// Checks of command-line values that say what is wrong in the player's words ("abc is not a
// number", "ultra is not one of low, medium, high, auto") and leave the help's value names alone.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>
#include <vector>

namespace rr::app {

// A whole number from `lo` to `hi`.
CLI::Validator whole_number(int64_t lo, int64_t hi);
// Any whole number that fits 64 bits without a sign (seeds).
CLI::Validator any_whole_number();
// A number, decimals allowed, from `lo` to `hi`.
CLI::Validator decimal_number(double lo, double hi);
// One of `names`, written exactly.
CLI::Validator one_of(std::vector<std::string> names);

}  // namespace rr::app

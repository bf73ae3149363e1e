// How scenario commands read numbers, yes/no answers and operation arguments from their words.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/value.hpp"

namespace rr::scenario {

// Whole decimal numbers with an optional sign, within 32 bits.
std::optional<int32_t> parse_int(std::string_view word);
std::optional<uint64_t> parse_uint64(std::string_view word);
// Decimal numbers ("2", "-0.5", "1e3"); not infinities or NaN.
std::optional<float> parse_float(std::string_view word);
// yes / no / true / false.
std::optional<bool> parse_bool(std::string_view word);

// An operation argument of `kind` from its word: integers, floats, true/false, text as written,
// and for an object the object of that name (`engine` looks it up). nullopt when it does not
// read as that kind.
std::optional<Value> parse_arg(std::string_view word, ArgKind kind, class Engine* engine = nullptr);

// Whether `actual` equals `expected`: floats within a small tolerance (1e-4 absolute or relative,
// whichever is larger), others exactly.
bool floats_match(double actual, double expected);

}  // namespace rr::scenario

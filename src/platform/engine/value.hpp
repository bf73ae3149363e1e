// The argument and field values that named operations, data files and the scenario driver pass.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/engine/handles.hpp"

namespace rr {

using Value = std::variant<std::monostate, bool, int32_t, float, std::string, ObjectRef>;

enum class ArgKind { None, Bool, Int, Float, Text, Object };

const char* arg_kind_name(ArgKind kind);

// Conversions between the numeric kinds; a text or an object never converts to a number.
std::optional<float> value_as_float(const Value& v);
std::optional<int32_t> value_as_int(const Value& v);
std::optional<bool> value_as_bool(const Value& v);
std::optional<std::string> value_as_text(const Value& v);
// Converts `v` to `kind`; nullopt when it cannot.
std::optional<Value> value_convert(const Value& v, ArgKind kind);
// A printable form for logs and the scenario driver ("3", "0.5", "true", "text", "<object>").
std::string value_to_string(const Value& v);

}  // namespace rr

/*
 * Converts the tagged values that operations and data files pass around into a wanted type and
 * prints them for logs. The value_as functions each test the variant's alternatives in turn and
 * give nullopt when none fits; value_convert picks one of them by kind and wraps the result again.
 */
#include "platform/engine/value.hpp"

#include <cmath>
#include <cstdio>

#include "platform/engine/game_object.hpp"

namespace rr {

const char* arg_kind_name(ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      return "none";
    case ArgKind::Bool:
      return "bool";
    case ArgKind::Int:
      return "integer";
    case ArgKind::Float:
      return "float";
    case ArgKind::Text:
      return "text";
    case ArgKind::Object:
      return "object";
  }
  // Reached only by a number cast to ArgKind that matches no enumerator.
  return "?";
}

std::optional<float> value_as_float(const Value& v) {
  if (auto* f = std::get_if<float>(&v)) return *f;
  if (auto* i = std::get_if<int32_t>(&v)) return static_cast<float>(*i);
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1.0f : 0.0f;
  return std::nullopt;
}

std::optional<int32_t> value_as_int(const Value& v) {
  if (auto* i = std::get_if<int32_t>(&v)) return *i;
  // The cast drops the fraction toward zero, so 2.7 gives 2 and -2.7 gives -2.
  if (auto* f = std::get_if<float>(&v)) return static_cast<int32_t>(*f);
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  return std::nullopt;
}

// A float is refused here, so value_convert to Bool gives nullopt even for 1.0.
std::optional<bool> value_as_bool(const Value& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  if (auto* i = std::get_if<int32_t>(&v)) return *i != 0;
  return std::nullopt;
}

std::optional<std::string> value_as_text(const Value& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  return std::nullopt;
}

std::optional<Value> value_convert(const Value& v, ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      // Asking for None succeeds with any input and discards it.
      return Value{};
    case ArgKind::Bool:
      if (auto b = value_as_bool(v)) return Value{*b};
      return std::nullopt;
    case ArgKind::Int:
      if (auto i = value_as_int(v)) return Value{*i};
      return std::nullopt;
    case ArgKind::Float:
      if (auto f = value_as_float(v)) return Value{*f};
      return std::nullopt;
    case ArgKind::Text:
      if (auto s = value_as_text(v)) return Value{*s};
      return std::nullopt;
    case ArgKind::Object:
      if (auto* o = std::get_if<ObjectRef>(&v)) return Value{*o};
      return std::nullopt;
  }
  return std::nullopt;
}

std::string value_to_string(const Value& v) {
  if (std::holds_alternative<std::monostate>(v)) return "none";
  if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&v)) {
    char buf[64];
    // %g keeps six significant digits and drops trailing zeros: 3.0f prints as "3", just like the
    // integer 3.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(*f));
    return buf;
  }
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* o = std::get_if<ObjectRef>(&v)) {
    GameObject* g = o->get();
    return g ? "<" + g->name + ">" : "<none>";
  }
  return "?";
}

}  // namespace rr

// How scenario commands find what a script names: a component by its type ("TYPE", or
// "TYPE@OBJECT" for the one on the object of that name), a member of it ("TYPE.MEMBER"), a field
// value ("TYPE.FIELD", "TYPE.FIELD[INDEX]" for an element of a list field) and the object a
// reference field holds. Each returns nothing and a message naming what is missing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/handles.hpp"
#include "platform/engine/value.hpp"

namespace rr {
class Engine;
class Component;
}  // namespace rr

namespace rr::scenario {

// The one live component of a type (on an active or inactive object, not being removed). When
// several are live and exactly one is on an active object, that one. Do not keep the pointer
// past the command.
Component* find_component(Engine& engine, std::string_view selector, std::string* error);

// "TYPE.MEMBER" split at its first dot.
bool split_member(std::string_view path, std::string* type, std::string* member,
                  std::string* error);

// The value of a field; a list field without an index reads as its length.
std::optional<Value> read_field(Engine& engine, std::string_view path, std::string* error);

// The object a reference field holds: an empty reference when the field is unset or its object
// was removed; nothing (and `error`) when the field does not exist or holds no reference.
std::optional<ObjectRef> field_object(Engine& engine, std::string_view path, std::string* error);

// A printable form of a value for messages ("3", "0.5", "true", "\"text\"", "<name>", "none").
std::string describe_value(const Value& v);

}  // namespace rr::scenario

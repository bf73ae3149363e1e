/*
 * Turns the names written in a script into live components, field values and objects. A field path
 * is split into type and member, the type is resolved to one component, and that component's type
 * info supplies the field to read. Failures come back as an empty or false result with the reason
 * in the caller's error string, which is written without a null check and so must be supplied.
 */
#include "scenario/scene_lookup.hpp"

#include <vector>

#include "platform/engine/engine.hpp"
#include "scenario/script_values.hpp"

namespace rr::scenario {

Component* find_component(Engine& engine, std::string_view selector, std::string* error) {
  std::string_view type = selector;
  std::string_view object_name;
  bool on_object = false;
  // "Car@Red" looks for a Car on the object named Red. on_object is kept apart from the name, so
  // "Car@" matches only an object with an empty name instead of dropping the condition.
  if (size_t at = selector.find('@'); at != std::string_view::npos) {
    type = selector.substr(0, at);
    object_name = selector.substr(at + 1);
    on_object = true;
  }
  std::vector<Component*> live;
  for (Component* c : engine.find_by_type_name(type, true)) {
    if (c->game_object().pending_removal()) continue;
    if (on_object && c->game_object().name != object_name) continue;
    live.push_back(c);
  }
  std::string where = on_object ? " on an object named \"" + std::string(object_name) + "\"" : "";
  if (live.empty()) {
    *error = "no live component of type " + std::string(type) + where + " in scene \"" +
             engine.active_scene_name() + "\"";
    return nullptr;
  }
  // A sole match is returned even if its object is inactive. Activity only breaks ties: of three
  // matches with one active, that one is chosen; with none or two active, the selector is refused
  // as ambiguous.
  if (live.size() == 1) return live.front();
  Component* active = nullptr;
  int active_count = 0;
  for (Component* c : live) {
    if (c->game_object().active_in_hierarchy()) {
      active = c;
      ++active_count;
    }
  }
  if (active_count == 1) return active;
  *error = std::to_string(live.size()) + " live components of type " + std::string(type) + where +
           "; name the object with " + std::string(type) + "@OBJECT";
  return nullptr;
}

bool split_member(std::string_view path, std::string* type, std::string* member,
                  std::string* error) {
  size_t dot = path.find('.');
  // Neither side of the dot may be empty. Later dots stay in the member: "A.b.c" gives "A" and
  // "b.c". The outputs are set only on success.
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == path.size()) {
    *error = "\"" + std::string(path) + "\" is not TYPE.MEMBER";
    return false;
  }
  *type = std::string(path.substr(0, dot));
  *member = std::string(path.substr(dot + 1));
  return true;
}

std::optional<Value> read_field(Engine& engine, std::string_view path, std::string* error) {
  std::string type, member;
  if (!split_member(path, &type, &member, error)) return std::nullopt;
  std::optional<size_t> index;
  if (size_t open = member.find('['); open != std::string::npos) {
    if (member.back() != ']') {
      *error = "\"" + std::string(path) + "\": an index is written FIELD[INDEX]";
      return std::nullopt;
    }
    // For "items[2]" open is 5 and the size 8, so one character, "2", is read. The check for a
    // closing bracket ensures the length cannot go below zero; "items[]" yields an empty word,
    // which parse_int refuses.
    auto i = parse_int(std::string_view(member).substr(open + 1, member.size() - open - 2));
    if (!i || *i < 0) {
      *error = "\"" + std::string(path) + "\": the index is not a whole number from 0";
      return std::nullopt;
    }
    index = static_cast<size_t>(*i);
    member.resize(open);
  }
  Component* c = find_component(engine, type, error);
  if (!c) return std::nullopt;
  const Field* f = c->type_info().find_field(member);
  if (!f) {
    *error = c->type_info().name + " has no field named \"" + member + "\"";
    return std::nullopt;
  }
  // Must come before the list test, since a plain field is readable without an index.
  if (!index) return f->get(*c);
  if (!f->at) {
    *error = c->type_info().name + "." + member + " is not a list";
    return std::nullopt;
  }
  // Reading a list field without an index gives its length, which bounds the index: with 3
  // elements, 0 to 2 pass. A length that is not an integer counts as 0, so each index is refused.
  Value length = f->get(*c);
  int32_t size = value_as_int(length).value_or(0);
  if (*index >= static_cast<size_t>(size)) {
    *error = c->type_info().name + "." + member + " has " + std::to_string(size) +
             " elements; index " + std::to_string(*index) + " is out of range";
    return std::nullopt;
  }
  return f->at(*c, *index);
}

std::optional<ObjectRef> field_object(Engine& engine, std::string_view path, std::string* error) {
  auto v = read_field(engine, path, error);
  if (!v) return std::nullopt;
  // An empty reference is returned as a success too, so callers must test the object itself.
  if (auto* o = std::get_if<ObjectRef>(&*v)) return *o;
  *error = std::string(path) + " holds " + describe_value(*v) + ", not an object";
  return std::nullopt;
}

std::string describe_value(const Value& v) {
  if (std::holds_alternative<std::monostate>(v)) return "none";
  if (auto* s = std::get_if<std::string>(&v)) return "\"" + *s + "\"";
  if (auto* o = std::get_if<ObjectRef>(&v)) {
    // Only an empty reference is worded here; a set one falls through to value_to_string.
    if (!*o) return "no object";
  }
  return value_to_string(v);
}

}  // namespace rr::scenario

/*
 * Collects into one list the text-bound names that fail to resolve, by looking them up in the type
 * info of live components. Button and slider bindings share one helper that appends to the
 * caller's list; timed calls are looked up directly. Nothing is invoked or changed in the engine.
 */
#include "platform/engine/name_check.hpp"

#include "platform/engine/binding.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/type_info.hpp"
#include "platform/engine/ui.hpp"

namespace rr {

namespace {

// Adds at most one line per binding, since each test relies on the one before: type_info() needs a
// live target, and op->arg a found operation.
void check_binding(const Binding& b, const std::string& where, std::vector<std::string>& out) {
  if (b.callback) return;  // bound in code, not by name
  Component* target = b.target.get();
  if (!target) {
    out.push_back(where + ": the target of \"" + b.operation + "\" is gone");
    return;
  }
  const TypeInfo& info = target->type_info();
  const Operation* op = info.find_operation(b.operation);
  if (!op) {
    out.push_back(where + ": " + info.name + " has no operation \"" + b.operation + "\"");
    return;
  }
  // A binding without a fixed argument passes here even if the operation takes one.
  if (!std::holds_alternative<std::monostate>(b.arg) && op->arg != ArgKind::None &&
      !value_convert(b.arg, op->arg))
    out.push_back(where + ": " + info.name + "." + b.operation + " needs " +
                  arg_kind_name(op->arg) + " argument");
}

}  // namespace

std::vector<std::string> unresolved_names(const Engine& engine) {
  std::vector<std::string> out;
  for (Button* button : engine.find_objects_of_type<Button>(true))
    for (const Binding& b : button->on_click)
      check_binding(b, "Button " + button->game_object().name, out);
  for (Slider* slider : engine.find_objects_of_type<Slider>(true))
    for (const Binding& b : slider->on_value_changed)
      check_binding(b, "Slider " + slider->game_object().name, out);
  for (const auto& [id, operation] : engine.pending_timed_operations()) {
    // A null component adds no line, unlike a binding's missing target.
    Component* c = engine.component(id);
    if (c && !c->type_info().find_operation(operation))
      out.push_back("timed call: " + c->type_info().name + " has no operation \"" + operation +
                    "\"");
  }
  return out;
}

}  // namespace rr

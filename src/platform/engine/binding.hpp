// A control's binding: a public operation by name on a target component, with a fixed argument,
// or a plain callback. Bindings to removed targets are skipped.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/handles.hpp"
#include "platform/engine/value.hpp"

namespace rr {

class Component;

struct Binding {
  Ref<Component> target;
  std::string operation;
  Value arg;  // monostate: the control passes its own argument, if it has one
  std::function<void()> callback;

  static Binding call(Ref<Component> target, std::string operation, Value arg = {}) {
    return Binding{target, std::move(operation), std::move(arg), {}};
  }
  static Binding fn(std::function<void()> f) { return Binding{{}, {}, {}, std::move(f)}; }

  // Runs the binding; `control_arg` is passed when the binding has no fixed argument.
  void run(const Value& control_arg = {}) const;
};

}  // namespace rr

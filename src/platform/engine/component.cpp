/*
 * Passes a component's enabling, timed calls and routines on to its engine, which holds the queues
 * behind them. The engine fills in engine_ and object_ when it registers the component, so these
 * methods must not be called from a constructor.
 */
#include "platform/engine/component.hpp"

#include "platform/engine/engine.hpp"

namespace rr {

ObjectRef Component::object_ref() const {
  return object_->ref();
}

void Component::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Before awake, or under an inactive object, only the flag changes. The engine reads it later,
  // in flush_creation() or activate_tree(), to decide whether on_enable is due.
  if (!awoken_ || !object_->active_in_hierarchy()) return;
  if (on)
    engine_->deliver_enable(*this);
  else
    engine_->deliver_disable(*this);
}

bool Component::is_active_and_enabled() const {
  return enabled_ && awoken_ && object_->active_in_hierarchy();
}

void Component::invoke(std::string_view operation, float delay) {
  engine_->invoke(*this, std::string(operation), delay);
}
void Component::cancel_invoke(std::string_view operation) {
  engine_->cancel_invoke(*this, operation);
}
void Component::cancel_invoke() {
  engine_->cancel_invoke(*this);
}
bool Component::is_invoking(std::string_view operation) const {
  return engine_->is_invoking(*this, operation);
}
void Component::start_routine(std::string_view name, Routine routine) {
  engine_->start_routine(*this, std::string(name), std::move(routine));
}
bool Component::start_routine(std::string_view registered_name) {
  return engine_->start_routine(*this, registered_name);
}
void Component::stop_routine(std::string_view name) {
  engine_->stop_routine(*this, name);
}
void Component::stop_all_routines() {
  engine_->stop_all_routines(*this);
}

namespace detail {
Value component_ref_value(Component* c) {
  return c ? Value{c->object_ref()} : Value{ObjectRef{}};
}
}  // namespace detail

}  // namespace rr

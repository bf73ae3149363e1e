/*
 * Connects interface controls to game code. A control runs its list of bindings when pressed or
 * changed, and each binding either invokes a callback or calls a named operation on a target
 * component through the engine. The describe functions publish fields and operations by name.
 */
#include "platform/engine/ui.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"

namespace rr {

void Binding::run(const Value& control_arg) const {
  if (callback) {
    callback();
    return;
  }
  Component* c = target.get();
  if (!c) return;
  // An argument configured on the binding wins; the control's own is used only when none was set.
  const Value& arg = std::holds_alternative<std::monostate>(this->arg) ? control_arg : this->arg;
  c->engine().call_operation(*c, operation, arg);
}

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
  (void)t;
}

void Text::describe(TypeBuilder<Text>& t) {
  t.field("text", &Text::text);
}

void Image::describe(TypeBuilder<Image>& t) {
  t.field("fill_amount", &Image::fill_amount).field("sprite", &Image::sprite);
}

void Button::describe(TypeBuilder<Button>& t) {
  t.field("interactable", &Button::interactable).op("Press", &Button::Press);
}

bool Button::press() {
  if (!interactable || !is_active_and_enabled()) return false;
  // Copy: a binding may change this button's bindings or remove it.
  auto bindings = on_click;
  for (auto& b : bindings) b.run();
  return true;
}

void Slider::describe(TypeBuilder<Slider>& t) {
  // Moving the slider as a player would: the bindings run when the value changes.
  t.op("SetValue", &Slider::set_value);
  t.field("interactable", &Slider::interactable)
      .property(
          "value", [](Slider& s) -> Value { return s.value(); },
          [](Slider& s, const Value& v) {
            auto f = value_as_float(v);
            // Goes through set_value, so writing the field by name also clamps and runs the
            // bindings.
            if (f) s.set_value(*f);
            return f.has_value();
          })
      .field("min_value", &Slider::min_value)
      .field("max_value", &Slider::max_value);
}

void Slider::set_value(float v) {
  float nv = std::clamp(v, min_value, max_value);
  // Compared after clamping: at 10 in a 0 to 10 range, setting 15 runs nothing. Storing before the
  // bindings run lets them read the new value.
  if (nv == value_) return;
  value_ = nv;
  auto bindings = on_value_changed;
  // Passes the slider's object, not the number.
  for (auto& b : bindings) b.run(Value{object_ref()});
}

void Slider::set_value_silently(float v) {
  value_ = std::clamp(v, min_value, max_value);
}

void Renderable::describe(TypeBuilder<Renderable>& t) {
  t.field("mesh", &Renderable::mesh);
}

}  // namespace rr

/*
 * Copies the held state of one control into the field of the touch input that its name selects,
 * once per frame and once more when disabled.
 */
#include "hud/driving_button.hpp"

#include "platform/vehicle/touch_input.hpp"
#include "platform/vehicle/vehicle_kit.hpp"

namespace rr {

void DrivingButton::describe(TypeBuilder<DrivingButton>& t) {
  t.op("Hold", &DrivingButton::Hold).op("Release", &DrivingButton::Release);
  t.field("control", &DrivingButton::control).field("held", &DrivingButton::held);
}

void DrivingButton::update() {
  pass_on();
}

void DrivingButton::on_disable() {
  // A control disabled while held gets no further update, so the release must be passed on here or
  // the vehicle would keep the input.
  held = false;
  pass_on();
}

void DrivingButton::pass_on() {
  // With another kind of input source the cast gives null and the control does nothing.
  auto* touch = dynamic_cast<TouchInput*>(VehicleKit::of(engine()).input_source());
  if (!touch) return;
  if (control == "accelerate")
    touch->accelerate = held;
  else if (control == "reverse")
    touch->reverse = held;
  else if (control == "left")
    touch->left = held;
  else if (control == "right")
    touch->right = held;
  else if (control == "brake")
    touch->brake = held;
}

}  // namespace rr

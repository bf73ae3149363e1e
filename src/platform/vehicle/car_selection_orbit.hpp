// Lets the player swing the chase camera around the car (drag to orbit); the angle drifts back
// behind the car once released. Sits on the chase camera's object; off until enabled.
#pragma once

#include "platform/engine/component.hpp"

namespace rr {

class CarSelectionOrbit : public ComponentOf<CarSelectionOrbit> {
 public:
  static constexpr const char* kTypeName = "CarSelectionOrbit";
  static void describe(TypeBuilder<CarSelectionOrbit>& t);

  float yaw = 0;            // degrees around the car, 0 = behind it
  float return_speed = 90;  // degrees per second back to 0 once released
  bool dragging = false;

  // A drag of the view by `degrees` (from touch or mouse).
  void drag(float degrees);
  void release() { dragging = false; }
  void update() override;
};

}  // namespace rr

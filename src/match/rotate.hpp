// Spins its object about the world vertical axis at 100 degrees per second, keeping the other two
// angles it had at start.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"

namespace rr {

class Rotate : public ComponentOf<Rotate> {
 public:
  static constexpr const char* kTypeName = "Rotate";
  static void describe(TypeBuilder<Rotate>& t);
  static constexpr float kDegreesPerSecond = 100.0f;

  Vec3 angle;  // Euler angles in degrees, taken from the object at start

  void start() override;
  void update() override;
};

}  // namespace rr

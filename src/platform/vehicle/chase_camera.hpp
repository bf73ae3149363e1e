// A camera rig that follows the active player vehicle (or `target` when set) from behind and
// above, smoothing its motion. With a CarSelectionOrbit enabled on the same object the view
// swings around the car by the orbit's angle.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"

namespace rr {

class ChaseCamera : public ComponentOf<ChaseCamera> {
 public:
  static constexpr const char* kTypeName = "ChaseCamera";
  static void describe(TypeBuilder<ChaseCamera>& t);

  ObjectRef target;  // empty: the active player vehicle
  float distance = 8;
  float height = 3.2f;
  float look_height = 1.0f;
  float follow_sharpness = 6;  // higher follows tighter

  ObjectRef followed() const;
  void late_update() override;

 private:
  bool placed_ = false;
};

}  // namespace rr

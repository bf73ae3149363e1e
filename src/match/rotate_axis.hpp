// Spins its object about its own axes by `axis` degrees per second, after every ordinary
// per-frame step (so it composes with whatever moved the object this frame).
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"

namespace rr {

class rotate : public ComponentOf<rotate> {
 public:
  static constexpr const char* kTypeName = "rotate";
  static void describe(TypeBuilder<rotate>& t);

  Vec3 axis;  // degrees per second about the object's x, y and z axes

  void late_update() override;
};

}  // namespace rr

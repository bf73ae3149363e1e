// Removes its object 5 s (scaled) after each activation. Every activation schedules one more
// removal, so an object switched off and on again still goes 5 s after it was first shown.
#pragma once

#include "platform/engine/component.hpp"

namespace rr {

class AutoDestroy : public ComponentOf<AutoDestroy> {
 public:
  static constexpr const char* kTypeName = "AutoDestroy";
  static void describe(TypeBuilder<AutoDestroy>& t);
  static constexpr float kDelaySeconds = 5.0f;

  // Kept for scenes that set it; the delay is always kDelaySeconds.
  float destroyTime = 5;

  void on_enable() override;
};

}  // namespace rr

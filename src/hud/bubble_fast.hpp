// A pulse on a button: shrinks to 0.98 of its scale and grows back over 0.2 s each, with a sine
// ease, for as long as it is enabled; it ignores the time scale, so it keeps pulsing while the
// match is frozen.
#pragma once

#include <cstdint>

#include "platform/engine/component.hpp"

namespace rr {

class BubbleFast : public ComponentOf<BubbleFast> {
 public:
  static constexpr const char* kTypeName = "BubbleFast";
  static void describe(TypeBuilder<BubbleFast>& t);

  // Handles of the shrink and the grow tween (0: none running).
  int32_t id1 = 0;
  int32_t id2 = 0;

  void on_enable() override;
  void on_disable() override;

 private:
  void shrink();
  void grow();
};

}  // namespace rr

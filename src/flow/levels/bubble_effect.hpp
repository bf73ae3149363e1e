// The endless pulse on the newest unlocked level button: shrink to 0.9 of the current scale over
// 0.6 s, grow back by 1/0.9 over 0.6 s, again and again, whatever the time scale.
#pragma once

#include "platform/engine/component.hpp"

namespace rr {

class bubbleEffect : public ComponentOf<bubbleEffect> {
 public:
  static constexpr const char* kTypeName = "bubbleEffect";

  static constexpr float kShrink = 0.9f;
  static constexpr float kGrow = 1.1111112f;
  static constexpr float kHalfBeat = 0.6f;

  void start() override;

 private:
  void pulse(float factor);
};

}  // namespace rr

#include "flow/levels/bubble_effect.hpp"

#include "platform/engine/engine.hpp"
#include "platform/tween/tween_kit.hpp"

namespace rr {

void bubbleEffect::start() {
  pulse(kShrink);
}

void bubbleEffect::pulse(float factor) {
  Vec3 to = game_object().local_scale() * factor;
  Ref<bubbleEffect> self = ref<bubbleEffect>();
  float next = factor == kShrink ? kGrow : kShrink;
  TweenOptions options{Ease::SineInOut, true, 0, [self, next] {
                         // The button may be gone by the time a beat ends.
                         if (bubbleEffect* b = self.get()) b->pulse(next);
                       }};
  TweenKit::of(engine()).scale(object_ref(), to, kHalfBeat, std::move(options));
}

}  // namespace rr

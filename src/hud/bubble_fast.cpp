/*
 * Runs an endless pulse as a chain of two tweens: the end of the shrink starts the grow, and the
 * end of the grow starts the next shrink. Enabling starts the chain; disabling cancels the tweens,
 * and the completion callbacks also refuse to go on while disabled.
 */
#include "hud/bubble_fast.hpp"

#include "platform/engine/engine.hpp"
#include "platform/tween/tween_kit.hpp"

namespace rr {

namespace {
constexpr float kShrink = 0.98f;
// Must stay the inverse of kShrink: a scale of 1 goes to 0.98 and back to about 1, where another
// factor would make the button drift in size with every pulse.
constexpr float kGrow = 1.02040815f;  // 1 / 0.98 as a 32-bit float
constexpr float kHalfPulseSeconds = 0.2f;

int32_t handle_of(TweenId id) {
  // Keeps the low 31 bits so that the handle is never negative; on_disable rebuilds the id from
  // it, which is exact for ids up to 0x7fffffff.
  return static_cast<int32_t>(id.value & 0x7fffffff);
}
}  // namespace

void BubbleFast::describe(TypeBuilder<BubbleFast>& t) {
  t.field("id1", &BubbleFast::id1).field("id2", &BubbleFast::id2);
}

void BubbleFast::on_enable() {
  shrink();
}

void BubbleFast::shrink() {
  TweenOptions options;
  options.ease = Ease::SineInOut;
  options.ignore_time_scale = true;
  Ref<BubbleFast> self = ref<BubbleFast>();
  // Captures a Ref and not `this`, because the component may be gone when the tween ends.
  options.on_complete = [self] {
    if (auto* b = self.get(); b && b->is_active_and_enabled()) b->grow();
  };
  id1 = handle_of(TweenKit::of(engine()).scale(object_ref(), game_object().local_scale() * kShrink,
                                               kHalfPulseSeconds, options));
}

void BubbleFast::grow() {
  TweenOptions options;
  options.ease = Ease::SineInOut;
  options.ignore_time_scale = true;
  Ref<BubbleFast> self = ref<BubbleFast>();
  options.on_complete = [self] {
    if (auto* b = self.get(); b && b->is_active_and_enabled()) b->shrink();
  };
  id2 = handle_of(TweenKit::of(engine()).scale(object_ref(), game_object().local_scale() * kGrow,
                                               kHalfPulseSeconds, options));
}

void BubbleFast::on_disable() {
  TweenKit& tweens = TweenKit::of(engine());
  if (id1) tweens.cancel(TweenId{static_cast<uint64_t>(id1)});
  if (id2) tweens.cancel(TweenId{static_cast<uint64_t>(id2)});
}

}  // namespace rr

/*
 * Plays the menu's opening as one routine whose waits add up. The start method compares the two
 * pair lists and logs a shortfall on the left, then launches the routine either way; the routine
 * moves the header elements together and the pairs in turn.
 */
#include "flow/menu/main_menu_animation_holder.hpp"

#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/tween/tween_kit.hpp"

namespace rr {

void MainMenuAnimationHolder::describe(TypeBuilder<MainMenuAnimationHolder>& t) {
  t.field("objects_Right", &MainMenuAnimationHolder::objects_Right)
      .field("objects_Left", &MainMenuAnimationHolder::objects_Left)
      .field("headerObjects", &MainMenuAnimationHolder::headerObjects)
      .routine("Intro", &MainMenuAnimationHolder::Intro);
}

void MainMenuAnimationHolder::start() {
  // The scene's layout file is checked when it is read; this catches a holder wired in code.
  if (objects_Left.size() < objects_Right.size())
    Log::info("MainMenuAnimationHolder: objects_Left has " + std::to_string(objects_Left.size()) +
              " entries for " + std::to_string(objects_Right.size()) +
              " in objects_Right; the unpaired right-hand elements slide alone");
  start_routine("Intro");
}

Routine MainMenuAnimationHolder::Intro() {
  TweenKit& tweens = TweenKit::of(engine());
  co_await WaitSeconds{kHeaderWait};
  for (ObjectRef header : headerObjects)
    tweens.move_anchored(header, Vec3{}, kHeaderSlide,
                         TweenOptions{Ease::ElasticOut, true, 0, nullptr});
  co_await WaitSeconds{kPairsWait};
  // Indices, not iterators: the lists may be edited between the waits.
  for (size_t i = 0; i < objects_Right.size(); ++i) {
    // The first pair starts about 0.3 + 0.5 + 0.1 = 0.9 s after the routine begins and the second
    // at about 1.0 s; each slide lasts as long as the gap.
    co_await WaitSeconds{kPairGap};
    // The list may have shrunk during the wait, after the loop condition was tested.
    if (i >= objects_Right.size()) break;
    TweenOptions slide{Ease::Default, true, 0, nullptr};
    tweens.move_anchored(objects_Right[i], Vec3{}, kPairSlide, slide);
    if (i < objects_Left.size()) tweens.move_anchored(objects_Left[i], Vec3{}, kPairSlide, slide);
  }
}

}  // namespace rr

/*
 * Moves level buttons in and out of view by page. The two range fields and the two waits are the
 * shared state: a page turn sends the old page out, writes the new range and startdelay, then
 * starts SlideIn, which picks them up as it runs. The range is inclusive at both ends.
 */
#include "flow/levels/level_selection_handler.hpp"

#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/tween/tween_kit.hpp"

namespace rr {

void LevelSelectionHandler::describe(TypeBuilder<LevelSelectionHandler>& t) {
  t.op("SecondAnimation", &LevelSelectionHandler::SecondAnimation)
      .op("FirstAnimation", &LevelSelectionHandler::FirstAnimation)
      .field("leftbutton", &LevelSelectionHandler::leftbutton)
      .field("Rightbutton", &LevelSelectionHandler::Rightbutton)
      .field("levels", &LevelSelectionHandler::levels)
      .field("startdelay", &LevelSelectionHandler::startdelay)
      .field("Delay", &LevelSelectionHandler::Delay)
      .field("source", &LevelSelectionHandler::source)
      .field("firsHalfLevel", &LevelSelectionHandler::firsHalfLevel)
      .field("secondhalflevel", &LevelSelectionHandler::secondhalflevel)
      .routine("SlideIn", &LevelSelectionHandler::SlideIn);
}

void LevelSelectionHandler::start() {
  if (auto* own = get_component<AudioSource>()) source = own->ref<AudioSource>();
  // The scene value of firsHalfLevel is the first page's last index.
  secondhalflevel = firsHalfLevel;
  // Cleared only after its value has moved to secondhalflevel; a scene value of 4 gives the range
  // 0 to 4.
  firsHalfLevel = 0;
  start_routine("SlideIn");
}

// Slides nothing out and leaves startdelay at whatever value it last had.
void LevelSelectionHandler::startAnimation(int32_t value1, int32_t value2) {
  firsHalfLevel = value1;
  secondhalflevel = value2;
  start_routine("SlideIn");
}

Routine LevelSelectionHandler::SlideIn() {
  co_await WaitSeconds{startdelay};
  // The lower bound is read once, after the start wait; the upper bound and Delay are read again
  // on each pass, so a change to them reaches a running routine.
  for (int32_t i = firsHalfLevel; i <= secondhalflevel; ++i) {
    if (i < 0 || static_cast<size_t>(i) >= levels.size()) {
      Log::info("LevelSelectionHandler: no level button at index " + std::to_string(i) +
                "; the slide-in stops");
      // Ends the routine where slide_out would skip: with 8 buttons and the range 5 to 9, buttons
      // 5 to 7 slide in and index 8 stops it.
      co_return;
    }
    TweenKit::of(engine()).move_anchored(levels[static_cast<size_t>(i)], Vec3{}, kSlide,
                                         TweenOptions{Ease::Spring, true, 0, nullptr});
    if (AudioSource* s = source.get()) s->play();
    co_await WaitSeconds{Delay};
  }
}

void LevelSelectionHandler::slide_out(int32_t first, int32_t last, bool spring) {
  TweenKit& tweens = TweenKit::of(engine());
  for (int32_t i = first; i <= last; ++i) {
    if (i < 0 || static_cast<size_t>(i) >= levels.size()) continue;
    tweens.move_anchored(levels[static_cast<size_t>(i)], kOutOfView, kSlide,
                         TweenOptions{spring ? Ease::Spring : Ease::Default, true, 0, nullptr});
  }
}

void LevelSelectionHandler::SecondAnimation() {
  firsHalfLevel = 4;
  secondhalflevel = 9;
  slide_out(0, 4, false);
  startdelay = 0;
  firsHalfLevel = 5;
  if (GameObject* r = Rightbutton.get()) r->set_active(true);
  if (GameObject* l = leftbutton.get()) l->set_active(false);
  start_routine("SlideIn");
}

void LevelSelectionHandler::FirstAnimation() {
  // Must come before secondhalflevel becomes 4: the old value, 9 after SecondAnimation, marks the
  // end of the page to push out.
  slide_out(5, secondhalflevel, true);
  startdelay = 0.2f;
  firsHalfLevel = 0;
  secondhalflevel = 4;
  if (GameObject* r = Rightbutton.get()) r->set_active(false);
  if (GameObject* l = leftbutton.get()) l->set_active(true);
  start_routine("SlideIn");
}

}  // namespace rr

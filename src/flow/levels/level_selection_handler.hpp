// The level list's two pages of five buttons: a slide-in routine springs a range of buttons to
// their resting place (anchored 0, 0, 0) one after another; the arrows push the other page out to
// (1070, 0, 0) and start a slide-in of theirs. A running slide-in reads the range as it goes, so
// quick presses overlap.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/audio.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/handles.hpp"
#include "platform/engine/math.hpp"

namespace rr {

class LevelSelectionHandler : public ComponentOf<LevelSelectionHandler> {
 public:
  static constexpr const char* kTypeName = "LevelSelectionHandler";
  static void describe(TypeBuilder<LevelSelectionHandler>& t);

  static constexpr float kSlide = 0.5f;
  static constexpr Vec3 kOutOfView{1070, 0, 0};

  ObjectRef leftbutton;   // shown on the first page; turns to the second
  ObjectRef Rightbutton;  // shown on the second page; turns back
  std::vector<ObjectRef> levels;
  float startdelay = 2.0f;
  float Delay = 0.01f;
  Ref<AudioSource> source;
  int32_t firsHalfLevel = 4;
  int32_t secondhalflevel = 9;

  void start() override;
  void SecondAnimation();
  void FirstAnimation();
  void startAnimation(int32_t value1, int32_t value2);
  Routine SlideIn();

 private:
  void slide_out(int32_t first, int32_t last, bool spring);
};

}  // namespace rr

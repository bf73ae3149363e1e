// Slides the menu's header and buttons into their resting places (anchored position 0, 0, 0)
// when the menu opens: the header springs in at 0.3 s, then the right/left pairs one by one.
#pragma once

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/handles.hpp"

namespace rr {

class MainMenuAnimationHolder : public ComponentOf<MainMenuAnimationHolder> {
 public:
  static constexpr const char* kTypeName = "MainMenuAnimationHolder";
  static void describe(TypeBuilder<MainMenuAnimationHolder>& t);

  static constexpr float kHeaderWait = 0.3f;
  static constexpr float kHeaderSlide = 0.45f;
  static constexpr float kPairsWait = 0.5f;
  static constexpr float kPairGap = 0.1f;
  static constexpr float kPairSlide = 0.1f;

  // Paired by index; every right-hand element needs a partner on the left.
  std::vector<ObjectRef> objects_Right;
  std::vector<ObjectRef> objects_Left;
  std::vector<ObjectRef> headerObjects;

  void start() override;
  Routine Intro();
};

}  // namespace rr

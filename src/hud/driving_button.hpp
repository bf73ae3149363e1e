// One on-screen driving control (accelerate, reverse, left, right, brake). The front end sets
// `held` while a finger or the mouse holds it down; each frame the control passes its state to the
// vehicle package's touch input, when that is the player's input source.
#pragma once

#include <string>

#include "platform/engine/component.hpp"

namespace rr {

class DrivingButton : public ComponentOf<DrivingButton> {
 public:
  static constexpr const char* kTypeName = "DrivingButton";
  static void describe(TypeBuilder<DrivingButton>& t);

  // "accelerate", "reverse", "left", "right" or "brake".
  std::string control;
  bool held = false;

  void Hold() { held = true; }
  void Release() { held = false; }

  void update() override;
  void on_disable() override;

 private:
  void pass_on();
};

}  // namespace rr

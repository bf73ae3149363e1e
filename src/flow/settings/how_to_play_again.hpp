// The settings' row that brings the first match's how-to back: its button forgets which hints
// were followed, so the next match shows them all again, and says so on itself.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/ui.hpp"

namespace rr {

class HowToPlayAgain : public ComponentOf<HowToPlayAgain> {
 public:
  static constexpr const char* kTypeName = "HowToPlayAgain";
  static void describe(TypeBuilder<HowToPlayAgain>& t);

  static constexpr const char* kAsk = "SHOW AGAIN";
  static constexpr const char* kDone = "ON NEXT MATCH";

  Ref<Text> label;  // the button's own text

  void ShowAgain();
  void on_enable() override;
};

}  // namespace rr

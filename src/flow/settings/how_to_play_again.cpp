/*
 * Resets the stored how-to progress to 0 and keeps the button's label in step with it.
 */
#include "flow/settings/how_to_play_again.hpp"

#include "platform/engine/engine.hpp"
#include "progress/preference_keys.hpp"

namespace rr {

void HowToPlayAgain::describe(TypeBuilder<HowToPlayAgain>& t) {
  t.op("ShowAgain", &HowToPlayAgain::ShowAgain).field("label", &HowToPlayAgain::label);
}

void HowToPlayAgain::ShowAgain() {
  engine().prefs().set_int(keys::kHowToPlay, 0);
  if (Text* t = label.get()) t->text = kDone;
}

// Reads the preference each time the row is enabled, so the label is also right after a match has
// changed the value.
void HowToPlayAgain::on_enable() {
  if (Text* t = label.get())
    t->text = engine().prefs().get_int(keys::kHowToPlay) == 0 ? kDone : kAsk;
}

}  // namespace rr

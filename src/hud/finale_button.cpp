#include "hud/finale_button.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"

namespace rr {

void FinaleButton::describe(TypeBuilder<FinaleButton>& t) {
  t.op("Finale", &FinaleButton::Finale);
  // The control itself, for what presses it by name.
  t.property("button", [](FinaleButton& f) { return Value{f.game_object().ref()}; });
}

void FinaleButton::Finale() {
  UIManager_687* ui = hud.get();
  if (!ui) {
    Log::info("FinaleButton: no HUD to take the result; the dialog stays");
    return;
  }
  if (pressed_) return;
  pressed_ = true;
  // The completed dialog froze the match and muted it; the results scene plays music and types
  // its amount on the scaled clock.
  engine().set_time_scale(1);
  engine().audio().set_global_volume(1);
  ui->CompleteFunction();
  ui->GameCalculation();
}

}  // namespace rr

// The match clock: counts down from the level's match time on the scaled clock, shows
// "TIME : m:ss" on the HUD every 0.2 s, and schedules the level-failed panel when it runs out.
// Its object must be a separate one from the HUD text: it deactivates itself on expiry and the
// HUD keeps the last value shown.
#pragma once

#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/ui.hpp"

namespace rr {

class Countdown : public ComponentOf<Countdown> {
 public:
  static constexpr const char* kTypeName = "Countdown";
  static void describe(TypeBuilder<Countdown>& t);

  static inline Ref<Countdown> instance;

  float timeLeft = 300;
  bool stop = true;
  float minutes = 0;
  float seconds = 0;
  Ref<Text> text;

  void startTimer(float from);
  void AddTime();

  void awake() override;
  void on_enable() override;
  void update() override;

  // "TIME : " and the minutes and seconds as the display shows them ("{0:0}:{1:00}").
  static std::string format_time(float minutes, float seconds);

 private:
  void tick();
  Routine show_time();
};

}  // namespace rr

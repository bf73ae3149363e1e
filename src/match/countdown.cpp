/*
 * Runs the match clock as two loops: tick() subtracts the frame time on each update, while the
 * show_time routine copies minutes and seconds to the label at a slower pace. Both watch `stop`,
 * which tick() raises on expiry. Enabling the object starts the clock from CustomGameManager's
 * missionTime, so the level's time must be stored there beforehand.
 */
#include "match/countdown.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "match/custom_game_manager.hpp"
#include "match/game_manager_687.hpp"
#include "platform/engine/engine.hpp"

namespace rr {

namespace {
constexpr const char* kTimePrefix = "TIME : ";
constexpr float kDisplayInterval = 0.2f;
constexpr float kAddedSeconds = 10;
constexpr float kSecondsCap = 59;
constexpr const char* kDisplayRoutine = "show_time";
}  // namespace

void Countdown::describe(TypeBuilder<Countdown>& t) {
  t.op("startTimer", &Countdown::startTimer).op("AddTime", &Countdown::AddTime);
  t.field("timeLeft", &Countdown::timeLeft)
      .field("stop", &Countdown::stop)
      .field("minutes", &Countdown::minutes)
      .field("seconds", &Countdown::seconds)
      .field("text", &Countdown::text);
}

std::string Countdown::format_time(float minutes, float seconds) {
  // Whole minutes; seconds rounded half away from zero, two digits.
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%s%.0f:%02.0f", kTimePrefix, std::round(minutes),
                std::round(seconds));
  return buffer;
}

void Countdown::awake() {
  instance = ref<Countdown>();
}

void Countdown::on_enable() {
  startTimer(CustomGameManager::Instance().missionTime);
}

void Countdown::startTimer(float from) {
  stop = false;
  timeLeft = from;
  tick();
  // The tick above can already expire when the start time is shorter than one frame; the object is
  // then inactive and needs no display routine.
  if (!stop) start_routine(kDisplayRoutine, show_time());
}

void Countdown::AddTime() {
  timeLeft += kAddedSeconds;
}

void Countdown::update() {
  tick();
}

void Countdown::tick() {
  if (stop) return;
  timeLeft -= engine().time().delta;
  // With 75.4 s left this gives minutes 1 and seconds 15.4, shown as 1:15. The cap keeps 59.7 from
  // being rounded up to 60. Below zero floor gives -1, which is the expiry test, so exactly 0 s
  // left still counts as running.
  minutes = std::floor(timeLeft / 60);
  seconds = std::min(std::fmod(timeLeft, 60.0f), kSecondsCap);
  if (minutes < 0) {
    minutes = 0;
    seconds = 0;
    stop = true;
    if (auto* manager = GameManager_687::instance.get()) manager->EnableFailedDialog();
    game_object().set_active(false);
  }
}

Routine Countdown::show_time() {
  while (!stop) {
    if (auto* t = text.get()) t->text = format_time(minutes, seconds);
    co_await WaitSeconds{kDisplayInterval};
  }
}

}  // namespace rr

// The first match's how-to: one short hint at a time under the objective (drive, the goal, fire,
// switch weapon, rescue), each gone once the player has done it, the count of those done kept in
// "HowToPlay" so a hint followed is never shown again; and, in any match, the word to switch to
// the missiles when the rockets are out. The hint is told through the match's records.
#pragma once

#include <string>

#include "platform/engine/component.hpp"

namespace rr {

class Launcher;

class HowToHints : public ComponentOf<HowToHints> {
 public:
  static constexpr const char* kTypeName = "HowToHints";
  static void describe(TypeBuilder<HowToHints>& t);

  enum Step { Drive, Goal, Fire, Switch, Rescue, kSteps };
  static const char* text_of(Step step);
  static constexpr const char* kGoalPrefix = "GOAL: ";
  static constexpr const char* kRocketsOut = "ROCKETS OUT: SWITCH TO MISSILES (Q OR SWITCH)";
  static constexpr float kDriveSeconds = 3;  // of throttle, to have driven
  static constexpr float kGoalSeconds = 6;   // on screen, to have read the goal

  // The hint on screen now (empty: none).
  const std::string& shown() const { return shown_; }
  int steps_done() const { return done_; }

  void start() override;
  void update() override;

 private:
  void finish(Step step);
  void show(const std::string& text);

  int done_ = kSteps;
  float step_seconds_ = 0;
  int32_t last_ammo_ = -1;
  const Launcher* last_launcher_ = nullptr;
  int last_rescues_ = 0;
  std::string shown_;
};

}  // namespace rr

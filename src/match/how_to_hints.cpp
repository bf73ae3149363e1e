/*
 * Teaches the controls by watching what the player does. While the car can be driven, update()
 * compares the launcher, its ammo and the rescue count with those kept from its last pass, lets
 * finish() close the current step once its action is seen, then picks one text for show(), which
 * writes it to the match events. done_ is both the number of steps finished and the index of the
 * one in progress; start() loads it from the preferences and finish() stores it.
 */
#include "match/how_to_hints.hpp"

#include <algorithm>

#include "events/match_events.hpp"
#include "match/car_rescue.hpp"
#include "platform/common/ascii_lower.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "platform/weapons/launcher.hpp"
#include "platform/weapons/weapon_controller.hpp"
#include "progress/preference_keys.hpp"

namespace rr {

void HowToHints::describe(TypeBuilder<HowToHints>& t) {
  t.property("shown", [](HowToHints& h) {
     return Value{h.shown()};
   }).property("steps_done", [](HowToHints& h) { return Value{static_cast<int32_t>(h.done_)}; });
}

const char* HowToHints::text_of(Step step) {
  switch (step) {
    case Drive:
      return "DRIVE: W A S D OR THE ARROWS (OR THE PEDALS)";
    case Goal:
      return kGoalPrefix;
    case Fire:
      return "FIRE ROCKETS AT A RIVAL: SPACE OR THE FIRE BUTTON";
    case Switch:
      return "SWITCH WEAPON: Q OR THE SWITCH BUTTON";
    case Rescue:
      return "STUCK OR ON YOUR ROOF? R OR THE RESCUE BUTTON";
    case kSteps:
      break;
  }
  return "";
}

void HowToHints::start() {
  // A stored count outside 0..5 is pulled into range: 9 becomes 5, which is kSteps, so no step is
  // left to show.
  done_ = std::clamp(engine().prefs().get_int(keys::kHowToPlay, 0), 0, static_cast<int>(kSteps));
}

void HowToHints::finish(Step step) {
  if (done_ != step) return;
  ++done_;
  step_seconds_ = 0;
  engine().prefs().set_int(keys::kHowToPlay, done_);
}

void HowToHints::show(const std::string& text) {
  // update() asks for a text on every pass, so an unchanged one must not write another record.
  if (text == shown_) return;
  shown_ = text;
  MatchEvents::of(engine()).next().hint = HintRecord{text};
}

void HowToHints::update() {
  const float dt = engine().time().delta;
  VehicleKit& kit = VehicleKit::of(engine());
  CarController* car = kit.active_player_vehicle().get();
  if (dt <= 0 || !car || !car->controllable) {
    // Nothing to do under a dialog or before the start: no hint over it.
    if (dt <= 0 && MatchEvents::of(engine()).result()) show("");
    return;
  }
  WeaponController* weapons = kit.player_weapons();
  const Launcher* current = weapons ? weapons->current() : nullptr;
  const int32_t ammo = current ? current->ammo : -1;
  // The launcher must be the one seen last time, so changing from 10 rounds to a launcher with 4
  // is not taken for a shot.
  const bool fired = current && current == last_launcher_ && ammo < last_ammo_;
  const bool switched = last_launcher_ && current != last_launcher_;
  last_launcher_ = current;
  last_ammo_ = ammo;
  const CarRescue* rescue = engine().find_object_of_type<CarRescue>();
  const int rescues = rescue ? rescue->rescues() : 0;
  const bool rescued = rescues > last_rescues_;
  last_rescues_ = rescues;

  step_seconds_ += dt;
  switch (done_) {
    case Drive:
      if (kit.player_input().throttle > 0.3f && step_seconds_ > kDriveSeconds) finish(Drive);
      break;
    case Goal:
      if (step_seconds_ > kGoalSeconds) finish(Goal);
      break;
    case Fire:
      if (fired) finish(Fire);
      break;
    case Switch:
      if (switched) finish(Switch);
      break;
    case Rescue:
      if (rescued) finish(Rescue);
      break;
    default:
      break;
  }

  // The rockets out, in any match, before any how-to.
  bool other_loaded = false;
  if (weapons)
    for (const Ref<Launcher>& l : weapons->launchers)
      if (const Launcher* launcher = l.get();
          launcher && launcher != current && (launcher->infinite_ammo || launcher->ammo > 0))
        other_loaded = true;
  // When the other launchers are dry too there is nothing to switch to, and the how-to text below
  // is shown instead.
  if (current && !current->infinite_ammo && current->ammo < 1 && other_loaded) {
    show(kRocketsOut);
    return;
  }
  if (done_ >= kSteps) {
    show("");
    return;
  }
  // text_of() gives only the prefix for this step; the rest comes from the objective record, and
  // stays empty until there is one.
  if (done_ == Goal) {
    const auto& objective = MatchEvents::of(engine()).objective();
    show(std::string(kGoalPrefix) + (objective ? ascii_upper(objective->text) : ""));
    return;
  }
  show(text_of(static_cast<Step>(done_)));
}

}  // namespace rr

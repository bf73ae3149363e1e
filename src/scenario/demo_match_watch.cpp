/*
 * Compares the match with what the last look remembered and says the differences through the
 * DemoRun. One look runs three independent checks, each with its own memory: the autopilot's mode
 * and goal, the cars' health, and the match counters. It needs a call every frame, since a change
 * that comes and goes between two looks is not told.
 */
#include "scenario/demo_match_watch.hpp"

#include <algorithm>

#include "match/custom_game_manager.hpp"
#include "match/health_player.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "progress/object_tags.hpp"
#include "scenario/demo_run.hpp"

namespace rr::scenario {

namespace {
constexpr double kSettleSeconds = 0.3;
}  // namespace

void DemoMatchWatch::look() {
  look_at_autopilot();
  look_at_cars();
  look_at_counters();
}

void DemoMatchWatch::look_at_cars() {
  for (const Ref<CarController>& ref : VehicleKit::of(run_.engine()).cars()) {
    CarController* car = ref.get();
    if (!car) continue;
    GameObject& g = car->game_object();
    auto* health = g.get_component<HealthPlayer>();
    if (!health) continue;
    ObjectRef object = g.ref();
    auto known = std::find_if(cars_.begin(), cars_.end(),
                              [&](const CarHealth& c) { return c.car == object; });
    // A car met for the first time is only recorded: its health at that moment is what later looks
    // compare with. The name is stored so that it can still be told once the car is gone.
    if (known == cars_.end()) {
      std::string name = g.tag == kPlayerTag ? "your car " + g.name : g.tag + " " + g.name;
      cars_.push_back({object, name, health->CurrentHealth});
      continue;
    }
    if (known->health != health->CurrentHealth) {
      run_.say(known->name + " hit: health " + std::to_string(known->health) + " -> " +
               std::to_string(health->CurrentHealth) + run_.clock_text());
      known->health = health->CurrentHealth;
    }
  }
  // A wrecked car is removed at the end of the frame of its last hit.
  for (auto it = cars_.begin(); it != cars_.end();) {
    if (it->car) {
      ++it;
      continue;
    }
    run_.say(it->name + " wrecked" + run_.clock_text());
    it = cars_.erase(it);
  }
}

void DemoMatchWatch::look_at_counters() {
  const CustomGameManager& counters = CustomGameManager::Instance();
  // Only a rise counts, so a counter set back to 0 leaves the kept number. A jump from 1 to 3
  // between looks gives one line, for 3.
  if (counters.checkPoints > checkpoints_) {
    checkpoints_ = counters.checkPoints;
    run_.say("checkpoint " + std::to_string(checkpoints_) + " passed" + run_.clock_text());
  }
  destroyed_cars_ = std::max(destroyed_cars_, counters.destroyedCars);
}

void DemoMatchWatch::look_at_autopilot() {
  DemoAutopilot* autopilot = run_.autopilot();
  if (!autopilot) return;
  const double now = run_.engine().time().time;
  DemoAutopilot::Mode mode = autopilot->mode();
  ObjectRef goal = autopilot->goal_object();
  // A change restarts the wait, so a goal held for less than 0.3 s is not told.
  if (mode != seen_mode_ || !(goal == seen_goal_)) {
    seen_mode_ = mode;
    seen_goal_ = goal;
    seen_since_ = now;
    return;
  }
  if (now - seen_since_ < kSettleSeconds || mode == DemoAutopilot::Mode::Reversing) return;
  // Coming back to what was told last, as after a short swerve, says nothing again.
  if (mode == told_mode_ && goal == told_goal_) return;
  told_mode_ = mode;
  told_goal_ = goal;
  std::string text = std::string("autopilot: ") + autopilot_mode_name(mode);
  if (GameObject* g = goal.get()) text += " " + g->name;
  run_.say(text + run_.clock_text());
}

}  // namespace rr::scenario

// Narrates a match as the headless demo plays it: what the autopilot drives at, each hit a car
// takes, wrecks and checkpoints. It also keeps the match's counts for the closing summary, since
// the result dialog clears the counters as it opens.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/handles.hpp"
#include "scenario/demo_autopilot.hpp"

namespace rr::scenario {

class DemoRun;

class DemoMatchWatch {
 public:
  explicit DemoMatchWatch(DemoRun& run) : run_(run) {}

  // Once a frame while the match runs.
  void look();

  int destroyed_cars() const { return destroyed_cars_; }
  int checkpoints() const { return checkpoints_; }

 private:
  struct CarHealth {
    ObjectRef car;
    std::string name;
    int health = 0;
  };
  void look_at_cars();
  void look_at_counters();
  void look_at_autopilot();

  DemoRun& run_;
  std::vector<CarHealth> cars_;
  int destroyed_cars_ = 0;
  int checkpoints_ = 0;
  // The autopilot's goal is narrated once it has held for a moment, so that brief swerves and
  // backing out do not flood the output.
  DemoAutopilot::Mode told_mode_ = DemoAutopilot::Mode::Idle;
  ObjectRef told_goal_;
  DemoAutopilot::Mode seen_mode_ = DemoAutopilot::Mode::Idle;
  ObjectRef seen_goal_;
  double seen_since_ = 0;
};

}  // namespace rr::scenario

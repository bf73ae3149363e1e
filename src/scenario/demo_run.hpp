// The headless demo's running state: drives the engine in frames of 1/60 s, prints the engine
// log as it grows and narrates each step. The demo itself (headless_demo.cpp) is a list of
// DemoSteps over it, so a step can be added without touching the others.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/log.hpp"
#include "platform/engine/value.hpp"
#include "scenario/demo_autopilot.hpp"

namespace rr {
class Engine;
}

namespace rr::scenario {

// What the closing summary reports; a step fills in what it learns.
struct DemoSummary {
  std::optional<int> level;  // 0-based, as stored
  std::string outcome;       // "won" or "lost"; empty when no match was played
  std::optional<int> destroyed_cars;
  std::optional<int> checkpoints;
  std::optional<int> reward;
  // Filled by print_summary.
  int balance = 0;
  int unlocked_level = 0;           // 0-based, as stored
  std::vector<std::string> scenes;  // every scene the run passed through, in order
  std::string stopped_at;           // the step that could not go on; empty when all ran
};

class DemoRun {
 public:
  DemoRun(Engine& engine, std::ostream& out);
  DemoRun(const DemoRun&) = delete;
  DemoRun& operator=(const DemoRun&) = delete;

  Engine& engine() { return engine_; }
  DemoSummary& summary() { return summary_; }

  // A narration line ("== text").
  void say(const std::string& text);
  // Runs frames for `seconds` of play.
  void advance(float seconds);
  // Runs frames until `done` holds or `timeout` seconds have passed; whether it held.
  bool run_until(const std::function<bool()>& done, float timeout);
  bool wait_for_scene(std::string_view name, float timeout);
  // Runs an operation on the one live component of the type when there is one and it is active
  // (on screen); whether it ran.
  bool call_if_present(std::string_view type, std::string_view operation, const Value& arg = {});
  // Presses the button held in TYPE.FIELD when there is one; whether the press was taken.
  bool click_if_present(std::string_view path);

  // Makes the autopilot the player's input source (the scene's own controls are set up when the
  // match scene starts, so this comes after).
  DemoAutopilot& install_autopilot();
  // The autopilot once installed.
  DemoAutopilot* autopilot() const { return autopilot_.get(); }
  // Gives the controls back when the autopilot is still the input source.
  void remove_autopilot();
  // " at 12.34 s": the run's clock, for narration.
  std::string clock_text() const;

  // Every engine log line so far.
  std::vector<std::string> log_lines() const { return capture_.lines(); }

  // Prints the closing summary.
  void print_summary();

 private:
  void frame();
  void note_scene();
  void flush_log();

  Engine& engine_;
  std::ostream& out_;
  LogCapture capture_;
  size_t printed_ = 0;
  std::vector<std::string> scenes_;
  DemoSummary summary_;
  std::shared_ptr<DemoAutopilot> autopilot_;
};

// A step of the demo: its title and what it does; returning false ends the run there.
struct DemoStep {
  std::string title;
  std::function<bool(DemoRun&)> run;
};

}  // namespace rr::scenario

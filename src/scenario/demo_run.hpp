// The headless demo's running state: drives the engine in frames of 1/60 s, prints the engine
// log as it grows and narrates each step. The demo itself (headless_demo.cpp) is a list of
// DemoSteps over it, so a step can be added without touching the others.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/log.hpp"
#include "platform/engine/value.hpp"

namespace rr {
class Engine;
}

namespace rr::scenario {

// What the closing summary reports; a step fills in what it learns.
struct DemoSummary {
  std::optional<int> level;  // 0-based, as stored
  std::string outcome;       // "won", "lost", ... empty when no match was played
  std::optional<int> destroyed_cars;
  std::optional<int> checkpoints;
  std::optional<int> reward;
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
  bool wait_for_log(std::string_view line, float timeout);
  // Runs an operation on the one live component of the type when there is one; whether it ran.
  bool call_if_present(std::string_view type, std::string_view operation, const Value& arg = {});
  // Presses the button held in TYPE.FIELD when there is one; whether the press was taken.
  bool click_if_present(std::string_view path);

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
};

// A step of the demo: its title and what it does; returning false ends the run there.
struct DemoStep {
  std::string title;
  std::function<bool(DemoRun&)> run;
};

}  // namespace rr::scenario

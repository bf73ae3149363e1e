// Runs a scenario script against a fresh engine with a fixed frame step of 1/60 s, printing the
// engine log one line per log line. The whole script is split and every command looked up before
// the first one runs, so a typo fails at once. A failing command or expectation stops the script
// with its line number, what was expected and the last lines of the log.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "scenario/command_registry.hpp"

namespace rr::scenario {

inline constexpr float kFrameStep = 1.0f / 60.0f;
inline constexpr size_t kFailureLogLines = 12;

// Exit codes of a run.
inline constexpr int kPassed = 0;
inline constexpr int kFailed = 1;      // a command or an expectation failed, or a script error
inline constexpr int kUnreadable = 2;  // the script could not be read

// Every command: the core ones and each subsystem's.
CommandRegistry default_registry();

class ScenarioRunner {
 public:
  // Prepares a fresh engine before the first command (the real game: start_game without boot).
  using Setup = std::function<void(Engine&)>;

  ScenarioRunner(Setup setup, std::ostream& out, std::ostream& err);
  ScenarioRunner(Setup setup, CommandRegistry registry, std::ostream& out, std::ostream& err);
  ~ScenarioRunner();

  int run_file(const std::string& path);
  // `name` labels messages; relative paths in the script are taken from `dir`.
  int run_text(std::string_view text, const std::string& name, const std::string& dir = ".");

  // The engine of the last run, kept until the next run (tests look at it).
  Engine* engine() { return engine_.get(); }

  // How each frame of a script is stepped; by default the device's step (Engine::step). A test
  // puts a front end's own step here to play a script as that front end would.
  using FrameStep = std::function<void(Engine&, float)>;
  void set_frame_step(FrameStep step) { frame_step_ = std::move(step); }

 private:
  Setup setup_;
  FrameStep frame_step_;
  CommandRegistry registry_;
  std::ostream& out_;
  std::ostream& err_;
  std::unique_ptr<Engine> engine_;
};

// The real game's set-up for scripts: start_game with the scripted ad SDK, an in-memory store,
// the device recorders and no boot.
void scenario_game_setup(Engine& engine);

}  // namespace rr::scenario

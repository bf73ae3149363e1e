// The scenario driver's command table. The driver owns the grammar (one command a line, words
// split on spaces, "double quoted" words keep their spaces, `#` starts a comment); each subsystem
// adds its own commands in a file of its own (see register_*_commands below).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace rr {
class Engine;
class LogCapture;
}  // namespace rr

namespace rr::scenario {

struct Context {
  Engine& engine;
  LogCapture& log;
  int line = 0;  // the script line being run
  // Runs frames of 1/60 s for `seconds` of unscaled time (what `advance` does).
  std::function<void(float seconds)> advance;
  // Runs `n` frames of 1/60 s (what `frames` does).
  std::function<void(int n)> frames;
  // Writes a line of the driver's own output (dumps), after the log lines so far.
  std::function<void(const std::string& text)> print;
  // The folder of the script, for paths written in it.
  std::string script_dir;
  // The log position just after the line matched by the last `expect log` (0 at the start).
  size_t log_mark = 0;
  // Per argument word of the current command: whether it was written in quotes.
  std::vector<bool> quoted;
};

// A command gets the words after its name (quotes removed). It returns an empty string on
// success, or the failure message that stops the script. Calls into game code that may load a
// scene or remove objects belong inside ctx.engine.run_step(...). Helpers for reading words and
// finding components and fields: script_values.hpp and scene_lookup.hpp.
using Command = std::function<std::string(Context& ctx, const std::vector<std::string>& args)>;

class CommandRegistry {
 public:
  // `name` is the first word ("drive") or the first two words ("sdk fill") of a command line;
  // the longest match wins.
  void add(const std::string& name, Command command) { commands_[name] = std::move(command); }
  const Command* find(const std::string& name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
  }
  const std::map<std::string, Command>& all() const { return commands_; }

 private:
  std::map<std::string, Command> commands_;
};

// Each subsystem's commands, one file each under src/scenario/.
void register_core_commands(CommandRegistry& registry);    // seed, prefs, boot, call, expect...
void register_match_commands(CommandRegistry& registry);   // drive, damage, wreck rivals...
void register_hazard_commands(CommandRegistry& registry);  // fire, switch weapon, pickup, train
void register_ads_commands(CommandRegistry& registry);     // sdk ...

}  // namespace rr::scenario

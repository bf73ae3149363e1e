/*
 * Plays a scenario script in two passes: the text is parsed and each command looked up before an
 * engine exists, then the commands run in order on a new engine. They act through a Context whose
 * callbacks step frames, convert seconds to frames and print. Captured log lines go to the output
 * after each command and before each printed line, so the two stay in order. The first non-empty
 * failure message ends the run with a report on the error stream.
 */
#include "scenario/scenario_runner.hpp"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "scenario/script_parser.hpp"
#include "scenes/game_setup.hpp"

namespace rr::scenario {

namespace {

// The command of a line: its first two words when so registered, else its first word.
const Command* lookup(const CommandRegistry& registry, const ScriptLine& line, size_t* used) {
  // The two-word form goes first, so "wreck rivals 2" finds "wreck rivals" with used = 2 and
  // leaves "2" as its argument; `used` is set even when nothing is found.
  if (line.words.size() >= 2) {
    if (const Command* c = registry.find(line.words[0] + " " + line.words[1])) {
      *used = 2;
      return c;
    }
  }
  *used = 1;
  return registry.find(line.words[0]);
}

std::string unknown_command_message(const CommandRegistry& registry, const ScriptLine& line) {
  std::string name = line.words[0];
  if (line.words.size() >= 2) name += " " + line.words[1];
  std::string known;
  for (const auto& [key, command] : registry.all()) {
    // Suggests only keys that share the first word followed by a space, so a mistyped second word
    // lists its siblings, while a wrong first word lists nothing.
    if (key.rfind(line.words[0] + " ", 0) == 0) known += (known.empty() ? "" : ", ") + key;
  }
  std::string msg = "unknown command \"" + name + "\"";
  if (!known.empty()) msg += " (known: " + known + ")";
  return msg;
}

// Silences the log's standard-error copy while the driver prints it, and restores it after.
struct QuietLog {
  QuietLog() { Log::set_stderr(false); }
  // Turns the copy back on whatever its state was before; as a destructor it also covers the early
  // return of a failed command.
  ~QuietLog() { Log::set_stderr(true); }
};

}  // namespace

CommandRegistry default_registry() {
  CommandRegistry registry;
  register_core_commands(registry);
  register_match_commands(registry);
  register_hazard_commands(registry);
  register_ads_commands(registry);
  return registry;
}

void scenario_game_setup(Engine& engine) {
  GameOptions options;
  options.ads = AdsMode::Scripted;
  options.record_device = true;
  options.boot = false;
  start_game(engine, options);
}

ScenarioRunner::ScenarioRunner(Setup setup, std::ostream& out, std::ostream& err)
    : ScenarioRunner(std::move(setup), default_registry(), out, err) {}

ScenarioRunner::ScenarioRunner(Setup setup, CommandRegistry registry, std::ostream& out,
                               std::ostream& err)
    : setup_(std::move(setup)), registry_(std::move(registry)), out_(out), err_(err) {}

// Defined here, where Engine is a complete type, which the unique_ptr member needs to delete it.
ScenarioRunner::~ScenarioRunner() = default;

int ScenarioRunner::run_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    err_ << "scenario: cannot read " << path << "\n";
    return kUnreadable;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string dir = std::filesystem::path(path).parent_path().string();
  // A bare file name has an empty parent path, which becomes "." so relative paths in the script
  // still resolve.
  return run_text(text.str(), path, dir.empty() ? "." : dir);
}

int ScenarioRunner::run_text(std::string_view text, const std::string& name,
                             const std::string& dir) {
  ParsedScript script = parse_script(text);
  // A parse error or unknown command returns before engine_ is touched, so engine() still gives
  // the previous run's engine.
  if (!script.error.empty()) {
    err_ << name << ":" << script.error_line << ": " << script.error << "\n";
    return kFailed;
  }
  for (const ScriptLine& line : script.lines) {
    size_t used = 0;
    if (!lookup(registry_, line, &used)) {
      err_ << name << ":" << line.number << ": " << unknown_command_message(registry_, line)
           << "\n";
      return kFailed;
    }
  }

  QuietLog quiet;
  // The old engine is destroyed before the new one is built, so two never exist at once.
  engine_.reset();
  LogCapture capture;
  engine_ = std::make_unique<Engine>();
  Engine& engine = *engine_;
  size_t printed = 0;
  // `printed` counts the lines already written, so each call writes only what was logged since the
  // last one.
  auto flush_log = [&] {
    for (const std::string& l : capture.lines_from(printed)) {
      out_ << l << "\n";
      ++printed;
    }
    out_.flush();
  };
  auto run_frames = [this, &engine](int n) {
    for (int i = 0; i < n; ++i) {
      if (frame_step_)
        frame_step_(engine, kFrameStep);
      else
        engine.step(kFrameStep);
    }
  };
  Context ctx{engine, capture, 0, {}, {}, {}, {}, 0, {}};
  ctx.frames = run_frames;
  ctx.advance = [run_frames](float seconds) {
    // Rounds instead of truncating: kFrameStep as a float is slightly above 1/60, so 1 second
    // divides to about 59.99999 and would lose a frame. 0.005 seconds rounds to 0 frames.
    run_frames(static_cast<int>(std::llround(static_cast<double>(seconds) / kFrameStep)));
  };
  ctx.print = [&](const std::string& line) {
    flush_log();
    out_ << line << "\n";
  };
  ctx.script_dir = dir;

  if (setup_) setup_(engine);
  flush_log();
  int expectations = 0;
  for (const ScriptLine& line : script.lines) {
    size_t used = 0;
    const Command* command = lookup(registry_, line, &used);
    std::vector<std::string> args(line.words.begin() + static_cast<std::ptrdiff_t>(used),
                                  line.words.end());
    // Cut by the same count as the arguments, so quoted[i] still describes args[i].
    ctx.quoted.assign(line.quoted.begin() + static_cast<std::ptrdiff_t>(used), line.quoted.end());
    ctx.line = line.number;
    std::string failure = (*command)(ctx, args);
    // Comes before the failure check, so the log of the failing command is out before its report.
    flush_log();
    if (line.words[0] == "expect") ++expectations;
    if (failure.empty()) continue;
    out_.flush();
    char when[32];
    std::snprintf(when, sizeof when, "%.2f", engine.time().unscaled_time);
    err_ << name << ":" << line.number << ": failed: " << failure << "\n";
    err_ << "  line: " << line.text << "\n";
    err_ << "  at " << when << " s, scene \"" << engine.active_scene_name() << "\"\n";
    std::vector<std::string> lines = capture.lines();
    size_t first = lines.size() > kFailureLogLines ? lines.size() - kFailureLogLines : 0;
    err_ << "  last log lines (" << lines.size() - first << " of " << lines.size() << "):\n";
    for (size_t i = first; i < lines.size(); ++i)
      err_ << "    " << i + 1 << ": " << lines[i] << "\n";
    err_.flush();
    return kFailed;
  }
  char when[32];
  std::snprintf(when, sizeof when, "%.2f", engine.time().unscaled_time);
  out_ << "# " << name << ": passed, " << expectations << " expectations, " << when
       << " s of play\n";
  out_.flush();
  return kPassed;
}

}  // namespace rr::scenario

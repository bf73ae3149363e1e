/*
 * Advances the engine frame by frame and merges its log with the demo's narration into one stream.
 * Timed runs and waits go through frame, which notes scene changes and prints new log lines, while
 * call_if_present and click_if_present act inside an engine step of their own and print the log
 * after it. Scene names gather in scenes_ along the way, and print_summary joins them with what
 * the steps left in summary_.
 */
#include "scenario/demo_run.hpp"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "platform/engine/engine.hpp"
#include "platform/engine/ui.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "progress/preference_keys.hpp"
#include "progress/progress.hpp"
#include "scenario/scenario_runner.hpp"
#include "scenario/scene_lookup.hpp"

namespace rr::scenario {

DemoRun::DemoRun(Engine& engine, std::ostream& out) : engine_(engine), out_(out) {
  // As the player's device: the game stands still while a full-screen ad is in front.
  engine_.device().set_stands_still_under_cover(true);
}

// The pending log goes out first, so lines logged before the narration also stand before it.
void DemoRun::say(const std::string& text) {
  flush_log();
  out_ << "== " << text << "\n";
  out_.flush();
}

void DemoRun::flush_log() {
  for (const std::string& line : capture_.lines_from(printed_)) {
    out_ << line << "\n";
    ++printed_;
  }
}

void DemoRun::frame() {
  // The scene may have changed outside a frame, as in a button's own step; noting it before this
  // step gives it the clock of that moment. The second look catches a change made by the step
  // itself.
  note_scene();
  engine_.step(kFrameStep);
  note_scene();
  flush_log();
}

void DemoRun::note_scene() {
  const std::string& scene = engine_.active_scene_name();
  if (!scene.empty() && (scenes_.empty() || scenes_.back() != scene)) {
    scenes_.push_back(scene);
    say("scene " + scene + clock_text());
  }
}

void DemoRun::advance(float seconds) {
  // Rounded, not cut: at 1/60 s a frame, 2.6 s is 156 frames even if the quotient falls a hair
  // short.
  long n = std::lround(static_cast<double>(seconds) / kFrameStep);
  for (long i = 0; i < n; ++i) frame();
}

// The condition is asked before each frame and once more after the last, so a 2 s timeout means up
// to 120 frames and 121 calls. If it already holds, no frame runs.
bool DemoRun::run_until(const std::function<bool()>& done, float timeout) {
  long n = std::lround(static_cast<double>(timeout) / kFrameStep);
  for (long i = 0; i < n; ++i) {
    if (done()) return true;
    frame();
  }
  return done();
}

bool DemoRun::wait_for_scene(std::string_view name, float timeout) {
  return run_until([&] { return engine_.active_scene_name() == name; }, timeout);
}

bool DemoRun::call_if_present(std::string_view type, std::string_view operation, const Value& arg) {
  std::string error;
  Component* c = find_component(engine_, type, &error);
  // A player reaches only what is on screen.
  if (!c || !c->is_active_and_enabled() || !c->type_info().find_operation(operation)) return false;
  // Held as a Ref because the component may be gone by the time the step runs the callback; ran
  // then stays false.
  Ref<Component> target = c->ref();
  bool ran = false;
  engine_.run_step([&] {
    if (Component* live = target.get()) ran = engine_.call_operation(*live, operation, arg);
  });
  flush_log();
  return ran;
}

bool DemoRun::click_if_present(std::string_view path) {
  std::string error;
  auto object = field_object(engine_, path, &error);
  GameObject* g = object ? object->get() : nullptr;
  Button* button = g ? g->get_component<Button>() : nullptr;
  if (!button) return false;
  Ref<Button> target = engine_.ref(*button);
  bool taken = false;
  engine_.run_step([&] {
    if (Button* live = target.get()) taken = live->press();
  });
  flush_log();
  return taken;
}

DemoAutopilot& DemoRun::install_autopilot() {
  autopilot_ = std::make_shared<DemoAutopilot>(engine_);
  VehicleKit::of(engine_).set_input_source(autopilot_);
  return *autopilot_;
}

void DemoRun::remove_autopilot() {
  VehicleKit& kit = VehicleKit::of(engine_);
  // A source that something else has set since is left alone. autopilot_ is kept, so autopilot()
  // still answers afterwards.
  if (autopilot_ && kit.input_source() == autopilot_.get()) kit.set_input_source(nullptr);
}

std::string DemoRun::clock_text() const {
  char when[32];
  std::snprintf(when, sizeof when, " at %.2f s", engine_.time().unscaled_time);
  return when;
}

void DemoRun::print_summary() {
  // A count that was never learned prints as a dash, which keeps it apart from a real 0.
  auto number = [](const std::optional<int>& v) { return v ? std::to_string(*v) : "-"; };
  PreferenceStore& prefs = engine_.prefs();
  summary_.balance = progress::balance(prefs);
  summary_.unlocked_level = progress::unlocked_level(prefs);
  summary_.scenes = scenes_;
  std::string visited;
  for (const std::string& s : scenes_) visited += (visited.empty() ? "" : " -> ") + s;
  char when[32];
  std::snprintf(when, sizeof when, "%.2f", engine_.time().unscaled_time);
  say("summary");
  out_ << "  scenes:          " << (visited.empty() ? "-" : visited) << "\n";
  out_ << "  played:          " << when << " s in " << engine_.time().frame_count << " frames, "
       << capture_.size() << " log lines\n";
  out_ << "  level:           "
       << (summary_.level ? std::to_string(*summary_.level + 1) : std::string("-")) << "\n";
  out_ << "  outcome:         " << (summary_.outcome.empty() ? "-" : summary_.outcome) << "\n";
  out_ << "  destroyed cars:  " << number(summary_.destroyed_cars) << "\n";
  out_ << "  checkpoints:     " << number(summary_.checkpoints) << "\n";
  out_ << "  reward:          " << number(summary_.reward) << "\n";
  out_ << "  balance:         $" << summary_.balance << "\n";
  out_ << "  unlocked level:  " << summary_.unlocked_level + 1 << "\n";
  if (!summary_.stopped_at.empty()) out_ << "  stopped at:      " << summary_.stopped_at << "\n";
  out_.flush();
}

}  // namespace rr::scenario

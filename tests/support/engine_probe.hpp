// A component for the engine's tests that writes every lifecycle step, operation and routine step
// it runs to one shared event list, as "label:step".
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"

namespace rr::testing {

struct EventList {
  std::vector<std::string> list;
  long count(const std::string& event) const { return std::count(list.begin(), list.end(), event); }
  // The events with a given label, in order, without the label.
  std::vector<std::string> of(const std::string& label) const {
    std::vector<std::string> out;
    for (const auto& e : list)
      if (e.starts_with(label + ":")) out.push_back(e.substr(label.size() + 1));
    return out;
  }
};

// Records in its destructor: tells a routine frame that was destroyed from one left suspended.
struct FrameGuard {
  EventList* events;
  std::string event;
  ~FrameGuard() { events->list.push_back(event); }
};

class Probe : public ComponentOf<Probe> {
 public:
  static constexpr const char* kTypeName = "Probe";
  static void describe(TypeBuilder<Probe>& t) {
    t.op("Ping", &Probe::Ping).op("Pong", &Probe::Pong).op("Add", &Probe::Add);
    t.op("CancelPing", &Probe::CancelPing).field("count", &Probe::count);
    t.routine("Tick", &Probe::Tick).routine("TickUnscaled", &Probe::TickUnscaled);
    t.routine("EveryFrame", &Probe::EveryFrame);
  }

  std::string label = "p";
  EventList* events = nullptr;
  int32_t count = 0;
  bool log_frames = true;  // per-frame steps are noisy: a test may leave them out
  std::function<void(Probe&)> on_awake, on_start, on_update, on_destroy_fn;

  void Ping() { log("ping"); }
  void Pong() { log("pong"); }
  void Add(int32_t n) { count += n; }
  void CancelPing() {
    log("cancel");
    cancel_invoke("Ping");
  }
  Routine Tick() {
    FrameGuard guard{events, label + ":tick frame gone"};
    for (;;) {
      log("tick");
      co_await WaitSeconds{1.0f};
    }
  }
  Routine TickUnscaled() {
    for (;;) {
      log("unscaled tick");
      co_await WaitUnscaledSeconds{1.0f};
    }
  }
  Routine EveryFrame() {
    for (;;) {
      log("frame tick");
      co_await WaitFrame{};
    }
  }

  void awake() override {
    log("awake");
    if (on_awake) on_awake(*this);
  }
  void on_enable() override { log("enable"); }
  void start() override {
    log("start");
    if (on_start) on_start(*this);
  }
  void update() override {
    if (log_frames) log("update");
    if (on_update) on_update(*this);
  }
  void late_update() override {
    if (log_frames) log("late");
  }
  void on_disable() override { log("disable"); }
  void on_destroy() override {
    log("destroy");
    if (on_destroy_fn) on_destroy_fn(*this);
  }

  void log(const std::string& what) {
    if (events) events->list.push_back(label + ":" + what);
  }
};

inline constexpr float kFrameDt = 1.0f / 60.0f;

inline void run_frames(Engine& e, int n, float dt = kFrameDt) {
  for (int i = 0; i < n; ++i) e.frame(dt);
}

// Adds a probe to a new object (or to `parent`'s new child); its creation steps run when the
// caller's build returns (or at once, outside any build, via flush_creation).
inline Probe& add_probe(Engine& e, EventList& events, const std::string& label,
                        ObjectRef parent = {}) {
  ObjectRef o = e.create_object(label, parent);
  Probe& p = o->add_component<Probe>();
  p.label = label;
  p.events = &events;
  return p;
}

}  // namespace rr::testing

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"

namespace rr {
namespace {

std::vector<std::string>* g_events = nullptr;

class Probe : public ComponentOf<Probe> {
 public:
  static constexpr const char* kTypeName = "Probe";
  static void describe(TypeBuilder<Probe>& t) {
    t.op("Ping", &Probe::Ping).op("Add", &Probe::Add).field("count", &Probe::count);
    t.routine("Tick", &Probe::Tick);
  }
  std::string label;
  int32_t count = 0;
  void Ping() { log("ping"); }
  void Add(int32_t n) { count += n; }
  Routine Tick() {
    for (;;) {
      log("tick");
      co_await WaitSeconds{1.0f};
    }
  }
  void awake() override { log("awake"); }
  void on_enable() override { log("enable"); }
  void start() override { log("start"); }
  void update() override {
    if (count == 0) log("update");
    ++frames;
  }
  void on_disable() override { log("disable"); }
  void on_destroy() override { log("destroy"); }
  int frames = 0;

 private:
  void log(const std::string& what) {
    if (g_events) g_events->push_back(label + ":" + what);
  }
};

class EngineLifecycle : public ::testing::Test {
 protected:
  void SetUp() override { g_events = &events; }
  void TearDown() override { g_events = nullptr; }
  std::vector<std::string> events;
  Engine engine;
};

TEST_F(EngineLifecycle, CreationEnableStartThenFramesInOrder) {
  engine.scene_list().add("S", [](Engine& e) {
    auto a = e.create_object("a");
    a->add_component<Probe>().label = "a";
    auto b = e.create_object("b");
    b->add_component<Probe>().label = "b";
  });
  engine.load_scene(0);
  engine.frame(1.0f / 60);
  std::vector<std::string> expected{"a:awake", "a:enable", "b:awake", "b:enable",
                                    "a:start", "b:start",  "a:update", "b:update"};
  EXPECT_EQ(events, expected);
}

TEST_F(EngineLifecycle, TimedCallsAndRoutinesFreezeAtTimeScaleZero) {
  auto o = engine.create_object("o");
  auto& p = o->add_component<Probe>();
  p.label = "p";
  p.count = 1;
  engine.flush_creation();
  events.clear();
  p.invoke("Ping", 0.5f);
  p.start_routine("Tick");
  engine.set_time_scale(0);
  for (int i = 0; i < 120; ++i) engine.frame(1.0f / 60);
  EXPECT_EQ(std::count(events.begin(), events.end(), "p:ping"), 0);
  EXPECT_EQ(std::count(events.begin(), events.end(), "p:tick"), 1);
  engine.set_time_scale(1);
  for (int i = 0; i < 70; ++i) engine.frame(1.0f / 60);
  EXPECT_EQ(std::count(events.begin(), events.end(), "p:ping"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "p:tick"), 2);
  p.stop_routine("Tick");
  for (int i = 0; i < 120; ++i) engine.frame(1.0f / 60);
  EXPECT_EQ(std::count(events.begin(), events.end(), "p:tick"), 2);
}

TEST_F(EngineLifecycle, RefsToRemovedObjectsTestAbsentAndPendingCallsAreSkipped) {
  auto o = engine.create_object("o");
  auto& p = o->add_component<Probe>();
  p.label = "p";
  engine.flush_creation();
  Ref<Probe> r = p.ref<Probe>();
  p.invoke("Ping", 0.1f);
  engine.destroy(o);
  EXPECT_TRUE(r);  // removal waits for the end of the frame
  engine.frame(1.0f / 60);
  EXPECT_FALSE(r);
  EXPECT_FALSE(o);
  for (int i = 0; i < 20; ++i) engine.frame(1.0f / 60);
  EXPECT_EQ(std::count(events.begin(), events.end(), "p:ping"), 0);
}

TEST_F(EngineLifecycle, UnknownOperationLogsAndDoesNothing) {
  LogCapture log;
  auto o = engine.create_object("o");
  auto& p = o->add_component<Probe>();
  engine.flush_creation();
  EXPECT_FALSE(engine.call_operation(p, "Nope"));
  EXPECT_TRUE(log.contains("Probe has no operation named \"Nope\""));
  EXPECT_TRUE(engine.call_operation(p, "Add", Value{3}));
  EXPECT_EQ(p.count, 3);
}

}  // namespace
}  // namespace rr

/*
 * Checks the order in which the engine runs the steps of its components: awake and enable at
 * creation, start and the update and late steps inside a frame, disable and destroy on removal.
 * Probes append "label:step" strings to one shared event list, and the tests compare that list
 * after each engine call, often clearing it first so that only new steps count. Scene tests get
 * their creation steps from load_scene(); tests that add probes straight to the engine call
 * flush_creation() before they go on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/ui.hpp"
#include "support/engine_probe.hpp"

namespace rr {
namespace {

using testing::add_probe;
using testing::EventList;
using testing::Probe;
using testing::run_frames;
using Events = std::vector<std::string>;

class EngineLifecycle : public ::testing::Test {
 protected:
  // Declared before the engine, so the engine is destroyed first and a probe that logs during that
  // teardown still writes to a live list.
  EventList events;
  Engine engine;
};

TEST_F(EngineLifecycle, CreationEnableStartThenFramesInOrder) {
  engine.scene_list().add("S", [this](Engine& e) {
    add_probe(e, events, "a");
    Probe& b = add_probe(e, events, "b");
    // An inactive child: no step at all until it is activated.
    Probe& c = add_probe(e, events, "c", b.object_ref());
    // Creation steps run after the builder has returned, so c is already inactive when they come
    // and is passed over.
    c.game_object().set_active(false);
  });
  engine.load_scene(0);
  EXPECT_EQ(events.list, (Events{"a:awake", "a:enable", "b:awake", "b:enable"}))
      << "creation steps run when the scene is built, start steps wait for the first frame";
  engine.frame(testing::kFrameDt);
  // The list was not cleared, so the four creation entries come first. The frame then finishes one
  // step for both probes before it begins the next.
  EXPECT_EQ(events.list, (Events{"a:awake", "a:enable", "b:awake", "b:enable", "a:start", "b:start",
                                 "a:update", "b:update", "a:late", "b:late"}));

  events.list.clear();
  // Activation runs awake and enable inside the call itself; only start waits for the frame.
  engine.find_by_name("c")->set_active(true);
  EXPECT_EQ(events.list, (Events{"c:awake", "c:enable"}));
  engine.frame(testing::kFrameDt);
  EXPECT_EQ(events.of("c"), (Events{"awake", "enable", "start", "update", "late"}));
}

TEST_F(EngineLifecycle, EveryCreationStepOfTheSceneRunsBeforeAnyStart) {
  // a's awake creates d; b is built after a. Every awake, d's included, precedes every start.
  engine.scene_list().add("S", [this](Engine& e) {
    Probe& a = add_probe(e, events, "a");
    // Setting the hook after add_probe() is early enough, because awake waits for the builder to
    // end. d therefore joins while creation steps are already running.
    a.on_awake = [this](Probe& p) { add_probe(p.engine(), events, "d"); };
    add_probe(e, events, "b");
  });
  engine.load_scene(0);
  engine.frame(testing::kFrameDt);
  auto first_start = std::find_if(events.list.begin(), events.list.end(),
                                  [](const std::string& s) { return s.ends_with(":start"); });
  // With no start step in the list this loop would check nothing; the d:start count below rules
  // that out.
  for (auto it = first_start; it != events.list.end(); ++it)
    EXPECT_FALSE(it->ends_with(":awake")) << *it << " after a start step";
  EXPECT_EQ(events.count("d:awake"), 1);
  EXPECT_EQ(events.count("d:start"), 1);
}

TEST_F(EngineLifecycle, ObjectCreatedDuringAFrameIsCreatedAtOnceAndStartsNextFrame) {
  Probe& spawner = add_probe(engine, events, "s");
  spawner.log_frames = false;
  engine.flush_creation();
  Template t("Thing", [this](GameObject& root) {
    Probe& p = root.add_component<Probe>();
    p.label = "t";
    p.events = &events;
  });
  spawner.on_update = [&](Probe& p) {
    // Holds in the second frame only, so one copy is made and run_frames(2) stops right after the
    // frame that made it.
    if (p.engine().time().frame_count == 2) p.engine().instantiate(t, {1, 2, 3}, Quat{});
  };
  run_frames(engine, 2);
  EXPECT_EQ(events.of("t"), (Events{"awake", "enable"}))
      << "no start and no per-frame step in the frame that created it";
  engine.frame(testing::kFrameDt);
  EXPECT_EQ(events.of("t"), (Events{"awake", "enable", "start", "update", "late"}));
  EXPECT_EQ(engine.find_by_name("Thing(Clone)")->position(), (Vec3{1, 2, 3}));
}

TEST_F(EngineLifecycle, DeactivationDisableAndRemovalSteps) {
  Probe& parent = add_probe(engine, events, "p");
  Probe& child = add_probe(engine, events, "c", parent.object_ref());
  parent.log_frames = child.log_frames = false;
  engine.flush_creation();
  // This frame uses up the start steps, so any awake or start seen after the clear would be a
  // repeat.
  engine.frame(testing::kFrameDt);
  ObjectRef root = parent.object_ref();
  events.list.clear();

  root->set_active(false);
  EXPECT_EQ(events.list, (Events{"p:disable", "c:disable"}));
  root->set_active(true);
  EXPECT_EQ(events.list, (Events{"p:disable", "c:disable", "p:enable", "c:enable"}))
      << "awake and start run once only";

  events.list.clear();
  child.set_enabled(false);
  // With logging back on, the missing update and late entries come from the disabled state and not
  // from a muted log. It stays on for the removal check below.
  child.log_frames = true;
  engine.frame(testing::kFrameDt);
  EXPECT_EQ(events.list, (Events{"c:disable"})) << "a disabled component has no per-frame steps";
  child.set_enabled(true);
  EXPECT_EQ(events.list, (Events{"c:disable", "c:enable"}));

  events.list.clear();
  engine.destroy(root);
  EXPECT_TRUE(events.list.empty());
  engine.frame(testing::kFrameDt);
  // The child still gets its update and late steps in the frame that removes it. The parent shows
  // none because its frame logging is still off.
  EXPECT_EQ(events.list,
            (Events{"c:update", "c:late", "p:disable", "c:disable", "p:destroy", "c:destroy"}))
      << "removal waits for the end of the frame; every disable precedes every destroy";
  EXPECT_FALSE(root);
  EXPECT_EQ(engine.object_count(), 0u);
}

TEST_F(EngineLifecycle, UnknownOperationLogsAndDoesNothing) {
  LogCapture log;
  Probe& p = add_probe(engine, events, "p");
  engine.flush_creation();
  EXPECT_FALSE(engine.call_operation(p, "Nope"));
  EXPECT_TRUE(log.contains("Probe has no operation named \"Nope\""));
  // An argument of the wrong type is refused before the operation touches the probe, so count is
  // still 0 here and exactly 3 after the valid call.
  EXPECT_FALSE(engine.call_operation(p, "Add", Value{std::string("three")}));
  EXPECT_TRUE(log.contains("Probe.Add needs an integer argument"));
  EXPECT_EQ(p.count, 0);
  EXPECT_TRUE(engine.call_operation(p, "Add", Value{3}));
  EXPECT_EQ(p.count, 3);
}

TEST_F(EngineLifecycle, SendMessageReachesEveryComponentThatHasTheOperation) {
  Probe& a = add_probe(engine, events, "a");
  Probe& b = a.game_object().add_component<Probe>();
  b.label = "b";
  b.events = &events;
  a.game_object().add_component<Canvas>();  // has no "Ping": skipped without a complaint
  engine.flush_creation();
  // Opened after the creation steps, so the empty log speaks for send_message() alone.
  LogCapture log;
  a.game_object().send_message("Ping");
  EXPECT_EQ(events.count("a:ping") + events.count("b:ping"), 2);
  EXPECT_EQ(log.size(), 0u);
}

}  // namespace
}  // namespace rr

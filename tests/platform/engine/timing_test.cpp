// Timed calls and routines: the scaled clock, cancelling and stopping by name, and pending work
// of removed objects.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "support/engine_probe.hpp"

namespace rr {
namespace {

using testing::add_probe;
using testing::EventList;
using testing::kFrameDt;
using testing::Probe;
using testing::run_frames;

// Gives each test a probe "p" that has been created and started, with the event list emptied
// afterwards, so counts reflect only what the test itself sets going.
class EngineTiming : public ::testing::Test {
 protected:
  void SetUp() override {
    probe = &add_probe(engine, events, "p");
    probe->log_frames = false;
    engine.flush_creation();
    engine.frame(kFrameDt);  // past its start step
    events.list.clear();
  }
  EventList events;
  Engine engine;
  // Owned by the engine and dangling once its object is removed. Tests that remove it keep a Ref
  // or ObjectRef to check instead.
  Probe* probe = nullptr;
};

// Each kind of pending work, its event, and whether it runs while the time scale is 0.
struct Pending {
  const char* name;
  std::function<void(Engine&, Probe&)> schedule;
  const char* event;
  bool runs_while_frozen;
};

TEST_F(EngineTiming, ScaledWorkStandsStillAtTimeScaleZeroAndResumesAtOne) {
  const Pending cases[] = {
      {"timed call", [](Engine&, Probe& p) { p.invoke("Ping", 0.5f); }, "p:ping", false},
      {"callback", [](Engine& e, Probe& p) { e.after(0.5f, [&p] { p.log("ping"); }); }, "p:ping",
       false},
      {"unscaled callback",
       [](Engine& e, Probe& p) {
         // The empty braces leave the callback without an owning object, and the final true puts
         // it on the unscaled clock.
         e.after(
             0.5f, [&p] { p.log("ping"); }, {}, true);
       },
       "p:ping", true},
      {"delayed removal", [](Engine& e, Probe& p) { e.destroy(p.object_ref(), 0.5f); }, "p:destroy",
       false},
      {"routine on seconds", [](Engine&, Probe& p) { p.start_routine("Tick"); }, "p:tick", false},
      {"routine on real seconds", [](Engine&, Probe& p) { p.start_routine("TickUnscaled"); },
       "p:unscaled tick", true},
      {"routine on frames", [](Engine&, Probe& p) { p.start_routine("EveryFrame"); },
       "p:frame tick", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EventList ev;  // outlives the engine, whose removal steps still write to it
    // A new engine for each case, so neither pending work nor the time scale carries over to the
    // next.
    Engine e;
    Probe& p = add_probe(e, ev, "p");
    p.log_frames = false;
    e.flush_creation();
    ev.list.clear();
    c.schedule(e, p);
    // Taken after scheduling, because a routine may already have written its event by now.
    // Comparing with zero instead would let such a routine pass as running while frozen when it
    // only ran its first step.
    long at_start = ev.count(c.event);  // a routine runs its first step when started
    e.set_time_scale(0);
    run_frames(e, 120);  // two real seconds
    if (c.runs_while_frozen) {
      EXPECT_GT(ev.count(c.event), at_start);
    } else {
      EXPECT_EQ(ev.count(c.event), at_start);
    }
    long frozen = ev.count(c.event);
    e.set_time_scale(1);
    // About 1.17 seconds at normal speed, more than the 0.5 second delays need even if none of
    // their time passed while frozen.
    run_frames(e, 70);
    // Work on real time is left out here: the one-shot unscaled callback has already fired and
    // will not fire again.
    if (!c.runs_while_frozen) {
      EXPECT_GT(ev.count(c.event), frozen) << "resumes with the clock";
    }
  }
}

TEST_F(EngineTiming, TimedCallFiresOnceWhenItsDelayHasPassedOnTheScaledClock) {
  probe->invoke("Ping", 1.0f);
  // Set after the call was scheduled, so the delay has to follow the clock as it runs and cannot
  // be turned into a fixed real time up front.
  engine.set_time_scale(0.5f);
  run_frames(engine, 110);  // 0.92 scaled seconds
  EXPECT_EQ(events.count("p:ping"), 0);
  // 130 frames in all, or about 1.08 scaled seconds.
  run_frames(engine, 20);  // past 1 scaled second
  EXPECT_EQ(events.count("p:ping"), 1);
  run_frames(engine, 200);
  EXPECT_EQ(events.count("p:ping"), 1);
  EXPECT_EQ(engine.pending_timed_calls(), 0u);
}

TEST_F(EngineTiming, CancelByNameLeavesOtherCallsAlone) {
  probe->invoke("Ping", 0.5f);
  probe->invoke("Pong", 0.5f);
  EXPECT_TRUE(probe->is_invoking("Ping"));
  probe->cancel_invoke("Ping");
  EXPECT_FALSE(probe->is_invoking("Ping"));
  EXPECT_TRUE(probe->is_invoking("Pong"));
  run_frames(engine, 60);
  EXPECT_EQ(events.list, (std::vector<std::string>{"p:pong"}));

  probe->invoke("Ping", 0.5f);
  probe->invoke("Pong", 0.5f);
  probe->cancel_invoke();
  run_frames(engine, 60);
  // The list was not cleared in between, so the single entry is the one from the first round and
  // the second round added nothing.
  EXPECT_EQ(events.list, (std::vector<std::string>{"p:pong"}));
}

TEST_F(EngineTiming, ACallCancelledByAnEarlierCallOfTheSameFrameDoesNotRun) {
  // Falls due on the same frame as Ping and fires first because it was scheduled first. Its
  // cancelling must therefore still count for a call that is already due.
  probe->invoke("CancelPing", 0.5f);
  probe->invoke("Ping", 0.5f);
  TimerId later = engine.after(0.5f, [this] { probe->log("callback"); });
  engine.after(0.5f,
               [this, later] { engine.cancel(later); });  // scheduled after `later`: fires after it
  TimerId victim = engine.after(0.6f, [this] { probe->log("victim"); });
  // Scheduled after its victim but due sooner: 0.55 seconds is about frame 33 and 0.6 about frame
  // 36, so here the delay decides the order.
  engine.after(0.55f, [this, victim] { engine.cancel(victim); });
  run_frames(engine, 60);
  EXPECT_EQ(events.count("p:cancel"), 1);
  EXPECT_EQ(events.count("p:ping"), 0);
  EXPECT_EQ(events.count("p:callback"), 1);
  EXPECT_EQ(events.count("p:victim"), 0);
}

TEST_F(EngineTiming, CallsScheduledWhileFiringWaitForTheNextFrame) {
  int fired = 0;
  // Captures itself and the counter by reference, so both must outlive every frame that can run
  // it. A zero delay is due at once, so firing new calls in the same pass would never end.
  std::function<void()> again = [&] {
    ++fired;
    engine.after(0, again);
  };
  engine.after(0, again);
  run_frames(engine, 5);
  EXPECT_EQ(fired, 5) << "one per frame, never a loop within one frame";
}

TEST_F(EngineTiming, StopByNameEndsOnlyThatRoutine) {
  probe->start_routine("Tick");
  probe->start_routine("EveryFrame");
  EXPECT_EQ(engine.running_routines(*probe, "Tick"), 1u);
  probe->stop_routine("Tick");
  EXPECT_EQ(engine.running_routines(*probe, "Tick"), 0u);
  // Checked before any frame has run: stopping destroys the routine's frame right away rather than
  // at its next step.
  EXPECT_EQ(events.count("p:tick frame gone"), 1) << "a stopped routine's frame is destroyed";
  run_frames(engine, 120);
  // The one tick was written when the routine started; two seconds later there is still no second
  // one.
  EXPECT_EQ(events.count("p:tick"), 1);
  // Expects roughly one tick per frame over 120 frames, with some slack.
  EXPECT_GT(events.count("p:frame tick"), 100);
  probe->stop_all_routines();
  long ticks = events.count("p:frame tick");
  run_frames(engine, 10);
  EXPECT_EQ(events.count("p:frame tick"), ticks);
}

TEST_F(EngineTiming, ARoutineCanStopItselfAndStartOthers) {
  int steps = 0;
  // Takes the probe and counter as parameters, which the coroutine frame keeps. Captures would
  // live in the lambda object, which would then have to outlive the suspended routine.
  auto body = [](Probe& p, int& steps) -> Routine {
    ++steps;
    p.start_routine("Tick");
    co_await WaitFrame{};
    ++steps;
    // Called from the running body, so the code after it carries on as far as the next wait and is
    // not resumed from there. That leaves steps at 2.
    p.stop_routine("self");
    co_await WaitFrame{};
    ++steps;  // never reached
  };
  probe->start_routine("self", body(*probe, steps));
  run_frames(engine, 5);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(engine.running_routines(*probe, "self"), 0u);
  // A routine started by another one is independent of it and keeps running when its starter
  // stops.
  EXPECT_EQ(engine.running_routines(*probe, "Tick"), 1u);
}

TEST_F(EngineTiming, UnknownRoutineNameLogsAndStartsNothing) {
  LogCapture log;
  EXPECT_FALSE(probe->start_routine("Nope"));
  EXPECT_TRUE(log.contains("Probe has no routine named \"Nope\""));
  EXPECT_EQ(engine.running_routines(*probe, "Nope"), 0u);
}

TEST_F(EngineTiming, PendingWorkOfARemovedObjectNeverRuns) {
  Probe& other = add_probe(engine, events, "o");
  other.log_frames = false;
  engine.flush_creation();
  Ref<Probe> other_ref = other.ref<Probe>();
  probe->invoke("Ping", 0.5f);
  probe->start_routine("Tick");
  // The last argument names the owner, and removing that object drops the callback. If it did run,
  // it would call log through probe, which is null by then.
  engine.after(
      0.5f, [this] { probe->log("owned callback"); }, probe->object_ref());
  // A routine of a live object that holds a reference to the removed one.
  bool saw_absent = false;
  // The reference is passed by value, so the coroutine frame holds its own copy and can test it on
  // each frame after the object is gone.
  auto watcher = [](Ref<Probe> target, bool& saw_absent) -> Routine {
    for (;;) {
      if (!target) {
        saw_absent = true;
        co_return;
      }
      co_await WaitFrame{};
    }
  };
  // Drops the tick written when the routine started, so a count of 0 below means that it took no
  // further step.
  events.list.clear();
  other.start_routine("watch", watcher(probe->ref<Probe>(), saw_absent));
  Ref<Probe> removed = probe->ref<Probe>();
  ObjectRef removed_object = probe->object_ref();

  engine.destroy(removed_object);
  engine.frame(kFrameDt);
  probe = nullptr;
  EXPECT_FALSE(removed);
  EXPECT_FALSE(removed_object);
  EXPECT_EQ(events.count("p:tick frame gone"), 1) << "the routine's frame went with its object";
  run_frames(engine, 120);
  EXPECT_EQ(events.count("p:ping"), 0);
  EXPECT_EQ(events.count("p:tick"), 0);
  EXPECT_EQ(events.count("p:owned callback"), 0);
  EXPECT_TRUE(saw_absent);
  EXPECT_TRUE(other_ref);
  EXPECT_FALSE(removed.get());
}

TEST_F(EngineTiming, ARemovedSlotReusedByANewObjectIsNotReachedByOldReferences) {
  Ref<Probe> old = probe->ref<Probe>();
  ObjectRef old_object = probe->object_ref();
  probe->invoke("Ping", 0.5f);
  engine.destroy_immediate(old_object);
  Probe& fresh = add_probe(engine, events, "n");  // takes the freed slots
  engine.flush_creation();
  fresh.log_frames = false;
  // Tested while the slot is occupied again: an old reference has to tell the new occupant from
  // the object it was made for, not just find the slot in use.
  EXPECT_FALSE(old);
  EXPECT_FALSE(old_object);
  EXPECT_TRUE(fresh.ref<Probe>());
  run_frames(engine, 60);
  EXPECT_EQ(events.count("n:ping"), 0) << "the old call must not reach the new occupant";
}

TEST_F(EngineTiming, ReferencesIntoAGoneEngineTestAbsent) {
  Ref<Probe> r;
  ObjectRef o;
  {
    Engine short_lived;
    Probe& p = add_probe(short_lived, events, "x");
    short_lived.flush_creation();
    r = p.ref<Probe>();
    o = p.object_ref();
    EXPECT_TRUE(r);
  }
  // The engine has been destroyed at the end of the block, so testing a reference must give absent
  // without reading anything the engine owned.
  EXPECT_FALSE(r);
  EXPECT_FALSE(o);
}

}  // namespace
}  // namespace rr

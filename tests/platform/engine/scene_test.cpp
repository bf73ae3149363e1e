// Scene loading: replacement at the end of the frame, background loads, objects that survive a
// load, second names, and names that resolve to nothing.
#include <gtest/gtest.h>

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
using Events = std::vector<std::string>;

class EngineScenes : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each scene holds one quiet probe named after the scene.
    for (const char* name : {"Boot", "Menu", "Garage", "Play"}) {
      // The builder runs later, on each load, so it keeps its own copy of the name pointer, which
      // stays valid because it points to a string literal. Order of adding gives the list
      // positions: Boot 0, Menu 1, Garage 2, Play 3. Turning log_frames off keeps update and late
      // entries out of the list, while awake, enable, disable and destroy are still written.
      engine.scene_list().add(
          name, [this, name](Engine& e) { add_probe(e, events, name).log_frames = false; });
    }
    engine.scene_list().add_alias("Main Menu", "Menu");
    engine.scene_list().add_alias("MainMenu", "Menu");
    // A second name whose target is not in the list. Adding it is accepted; it is the load that
    // has to refuse it.
    engine.scene_list().add_alias("Broken", "NotAScene");
  }
  std::vector<std::string> scene_objects() const {
    std::vector<std::string> names;
    for (ObjectRef o : engine.objects()) names.push_back(o->name);
    return names;
  }
  // Must stay declared before engine: members are destroyed in reverse order, so the list is still
  // there when the engine removes its probes and they write their last events.
  EventList events;
  Engine engine;
};

TEST_F(EngineScenes, LoadOutsideAFrameReplacesAtOnce) {
  EXPECT_TRUE(engine.load_scene(0));
  EXPECT_EQ(engine.active_scene_name(), "Boot");
  EXPECT_TRUE(engine.load_scene("Garage"));
  EXPECT_EQ(engine.active_scene_name(), "Garage");
  EXPECT_EQ(engine.active_scene_index(), 2);
  EXPECT_EQ(scene_objects(), (Events{"Garage"}));
  // The old scene is removed completely before the first object of the new one is created, so the
  // two never exist side by side.
  EXPECT_EQ(events.list, (Events{"Boot:awake", "Boot:enable", "Boot:disable", "Boot:destroy",
                                 "Garage:awake", "Garage:enable"}));
}

TEST_F(EngineScenes, LoadDuringAFrameReplacesAtItsEnd) {
  engine.load_scene("Boot");
  engine.frame(kFrameDt);
  Probe* boot = engine.find_object_of_type<Probe>();
  ASSERT_TRUE(boot);
  // The raw pointer dangles once the scene is replaced. The reference can still be tested after
  // that, which is what shows the object is gone.
  Ref<Probe> boot_ref = boot->ref<Probe>();
  boot->log_frames = true;
  boot->on_update = [this](Probe&) {
    engine.load_scene("Menu");
    EXPECT_EQ(engine.active_scene_name(), "Boot") << "nothing changes within the frame";
  };
  // Drops the events of the load and of the first frame, so the list below holds exactly one
  // frame's work.
  events.list.clear();
  engine.frame(kFrameDt);
  EXPECT_EQ(events.list, (Events{"Boot:update", "Boot:late", "Boot:disable", "Boot:destroy",
                                 "Menu:awake", "Menu:enable"}))
      << "the old scene finishes its frame; the new one is created after it";
  EXPECT_FALSE(boot_ref);
  EXPECT_EQ(engine.active_scene_name(), "Menu");
  // Menu was created at the end of the previous frame, after that frame's updates, so its start
  // step comes only with this one.
  engine.frame(kFrameDt);
  EXPECT_EQ(events.count("Menu:start"), 1);
}

TEST_F(EngineScenes, BackgroundLoadReplacesOnALaterFrame) {
  engine.load_scene("Boot");
  ASSERT_TRUE(engine.load_scene_async("Play"));
  EXPECT_TRUE(engine.scene_load_pending());
  engine.frame(kFrameDt);
  EXPECT_EQ(engine.active_scene_name(), "Boot") << "still loading after one frame";
  // Counts the frame already run above. The limit of 10 keeps a load that never finishes from
  // hanging the test; the name check after the loop then fails instead.
  int frames = 1;
  while (engine.scene_load_pending() && frames < 10) {
    engine.frame(kFrameDt);
    ++frames;
  }
  EXPECT_EQ(engine.active_scene_name(), "Play");
  EXPECT_GT(frames, 1);
  EXPECT_EQ(scene_objects(), (Events{"Play"}));
}

TEST_F(EngineScenes, ObjectsMarkedToSurviveKeepTheirChildrenAndPendingCalls) {
  engine.load_scene("Boot");
  Probe& music = add_probe(engine, events, "music");
  Probe& child = add_probe(engine, events, "child", music.object_ref());
  music.log_frames = child.log_frames = false;
  engine.flush_creation();
  engine.dont_destroy_on_load(child.object_ref());  // marks the root, the whole tree survives
  music.invoke("Ping", 0.5f);
  Ref<Probe> music_ref = music.ref<Probe>();

  // Both loads happen outside a frame, so each replaces at once and no game time passes. The 0.5
  // second call is therefore still pending after two replacements.
  engine.load_scene("Menu");
  engine.load_scene("Garage");
  EXPECT_TRUE(music_ref);
  EXPECT_TRUE(music.game_object().survives_scene_load());
  // Survivors keep their place ahead of the new scene's object, and Menu's own object is gone
  // again.
  EXPECT_EQ(scene_objects(), (Events{"music", "child", "Garage"}));
  EXPECT_EQ(events.count("music:disable") + events.count("child:disable"), 0);
  // 40 frames of 1/60 second are about 0.67 seconds, past the 0.5 second delay.
  run_frames(engine, 40);
  EXPECT_EQ(events.count("music:ping"), 1) << "its timed call survives the load too";
  EXPECT_EQ(events.count("music:start"), 1);
}

struct NameCase {
  const char* requested;
  const char* loads;  // nullptr: nothing resolves
};

TEST_F(EngineScenes, SecondNamesResolveAndUnknownNamesChangeNothing) {
  // Matching is case-sensitive, so "menu" finds nothing although "Menu" exists. "Broken" is a
  // known second name, but its target is not, and it is refused just like an unknown name.
  const NameCase cases[] = {
      {"Menu", "Menu"},  {"Main Menu", "Menu"}, {"MainMenu", "Menu"}, {"Garage", "Garage"},
      {"menu", nullptr}, {"Broken", nullptr},   {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.requested);
    // Every case starts again from Boot, so a load left over from the case before cannot make this
    // one pass.
    engine.load_scene("Boot");
    Ref<Probe> before = engine.find_object_of_type<Probe>()->ref<Probe>();
    LogCapture log;
    // For a name that resolves, this replaces the scene at once and the background load then
    // builds the same scene again during the frames below. Both forms have to agree on whether the
    // name resolves.
    EXPECT_EQ(engine.load_scene(c.requested), c.loads != nullptr);
    EXPECT_EQ(engine.load_scene_async(c.requested), c.loads != nullptr);
    run_frames(engine, 5);
    if (c.loads) {
      EXPECT_EQ(engine.active_scene_name(), c.loads);
      continue;
    }
    EXPECT_EQ(engine.active_scene_name(), "Boot");
    EXPECT_TRUE(before) << "the current scene's objects stay";
    EXPECT_FALSE(engine.scene_load_pending());
    // Two equal lines, one for each refused load. The message quotes the name as requested, so
    // "Broken" is reported rather than the target it stands for.
    EXPECT_EQ(log.lines(), (Events(2, "Scene \"" + std::string(c.requested) +
                                          "\" is not in the scene list; nothing loaded")));
  }
}

TEST_F(EngineScenes, UnknownPositionLogsAndKeepsAPendingLoad) {
  engine.load_scene("Boot");
  engine.load_scene_async("Play");
  LogCapture log;
  // Four scenes are listed, so 17 lies past the end and -1 before the start. Both must be refused
  // without touching the list.
  EXPECT_FALSE(engine.load_scene(17));
  EXPECT_FALSE(engine.load_scene(-1));
  EXPECT_TRUE(log.contains("Scene list position 17 is empty; nothing loaded"));
  EXPECT_TRUE(engine.scene_load_pending()) << "a refused load does not cancel the one under way";
  run_frames(engine, 5);
  EXPECT_EQ(engine.active_scene_name(), "Play");
}

TEST_F(EngineScenes, ReloadBuildsTheActiveSceneAfresh) {
  engine.load_scene("Garage");
  Ref<Probe> old = engine.find_object_of_type<Probe>()->ref<Probe>();
  engine.reload_scene();
  EXPECT_EQ(engine.active_scene_name(), "Garage");
  EXPECT_FALSE(old);
  // One awake from the first load and one from the reload. The name stays the same, so only this
  // count and the dead reference show that the object was really rebuilt.
  EXPECT_EQ(events.count("Garage:awake"), 2);
}

TEST_F(EngineScenes, ALoadAskedForWhileASceneIsBeingBuiltWaitsForTheNextFrame) {
  // A boot step that moves on at once, from its creation step.
  engine.scene_list().add("Splash", [this](Engine& e) {
    Probe& p = add_probe(e, events, "splash");
    p.log_frames = false;
    // Set after add_probe has returned, so it depends on awake running later, when the scene's new
    // objects are created. That still happens before the outer load_scene returns, which makes
    // this a load requested inside a load.
    p.on_awake = [](Probe& self) { self.engine().load_scene("Menu"); };
  });
  engine.load_scene("Splash");
  EXPECT_EQ(engine.active_scene_name(), "Splash");
  EXPECT_EQ(events.count("splash:destroy"), 0) << "not removed from inside its own creation step";
  engine.frame(kFrameDt);
  EXPECT_EQ(engine.active_scene_name(), "Menu");
  EXPECT_EQ(events.count("splash:destroy"), 1);
}

}  // namespace
}  // namespace rr

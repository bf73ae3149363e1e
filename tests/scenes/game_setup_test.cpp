/*
 * Checks that start_game turns a set of options into a ready engine: random seed, first scene,
 * device settings, preference store and setup hooks. Each test starts from options that load no
 * scene, changes the few it is about, and reads the result back from the engine. A store that
 * cannot be opened makes start_game return false but still leaves a working store in memory. Hooks
 * are kept outside any engine and run at each start, so a test that adds one has to remove it
 * again.
 */
#include "scenes/game_setup.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/preference_store.hpp"
#include "progress/scene_names.hpp"

namespace rr {
namespace {

// Keeps log lines off stderr for the rest of the scope. The destructor turns the output on
// whatever it was before, so nested use would end the silence early.
struct QuietLog {
  QuietLog() { Log::set_stderr(false); }
  ~QuietLog() { Log::set_stderr(true); }
};

// Options that start the engine without loading a scene; the other fields keep their defaults.
GameOptions headless() {
  GameOptions o;
  o.boot = false;
  return o;
}

TEST(StartGame, SeedsTheSharedGenerator) {
  GameOptions o = headless();
  o.seed = 987654321;
  Engine a, b;
  start_game(a, o);
  start_game(b, o);
  Random reference(987654321);
  // Drawn once and kept, because every draw moves the generator on and a second call would give
  // the next number.
  uint64_t first = a.random().next_u64();
  EXPECT_EQ(first, reference.next_u64());
  EXPECT_EQ(first, b.random().next_u64());
}

TEST(StartGame, BootLoadsPositionZeroOnlyWhenAsked) {
  QuietLog quiet;
  Engine stays, boots;
  start_game(stays, headless());
  // -1 is the index while no scene is active.
  EXPECT_EQ(stays.active_scene_index(), -1);
  GameOptions o = headless();
  o.boot = true;
  start_game(boots, o);
  EXPECT_EQ(boots.active_scene_index(), scenes::kBootIndex);
  EXPECT_EQ(boots.active_scene_name(), scenes::kBoot);
}

TEST(StartGame, AppliesDeviceSettingsAndRecorders) {
  QuietLog quiet;
  LogCapture log;
  GameOptions o = headless();
  o.memory_mb = 1024;
  o.platform = PlatformKind::IPhone;
  o.network = NetworkReachability::None;
  o.record_device = true;
  Engine e;
  start_game(e, o);
  EXPECT_EQ(e.device().system_memory_mb(), 1024);
  EXPECT_EQ(e.device().platform(), PlatformKind::IPhone);
  EXPECT_EQ(e.device().network(), NetworkReachability::None);
  // With device recording on, the request succeeds and shows up as a log line, which the checks
  // below look for.
  EXPECT_TRUE(e.device().open_url("https://example.org/privacy"));
  // Quitting only records the request, so the test can go on and examine it.
  e.device().quit();
  EXPECT_TRUE(log.contains(std::string(kOpenUrlLine) + "https://example.org/privacy"));
  EXPECT_TRUE(log.contains(kQuitLine));
  EXPECT_TRUE(e.device().quit_requested());
}

TEST(StartGame, UsesTheStoreItIsGiven) {
  auto store = std::make_shared<PreferenceStore>();
  store->set_int("TotalEarning", 300);
  GameOptions o = headless();
  o.prefs = store;
  Engine e;
  start_game(e, o);
  // Compares addresses: the engine must use the very store it was given, not a copy of it.
  EXPECT_EQ(&e.prefs(), store.get());
}

// Both engines exist at once, so a store shared between them would show the 300 in the second.
TEST(StartGame, InMemoryStoreStartsEmptyEachRun) {
  Engine first, second;
  start_game(first, headless());
  first.prefs().set_int("TotalEarning", 300);
  start_game(second, headless());
  EXPECT_EQ(second.prefs().get_int("TotalEarning"), 0);
}

TEST(StartGame, OpensTheStoreFileMakingItsFolder) {
  auto dir =
      std::filesystem::temp_directory_path() / ("rr_game_setup_test_" + std::to_string(::getpid()));
  // Clears leftovers of an earlier run with the same process id, which would otherwise satisfy the
  // folder check below.
  std::filesystem::remove_all(dir);
  GameOptions o = headless();
  // Two folder levels are missing, so both have to be made before the file can be opened.
  o.prefs_path = (dir / "nested" / "progress.sqlite").string();
  Engine e;
  EXPECT_TRUE(start_game(e, o));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "nested"));
  EXPECT_EQ(e.prefs().path(), o.prefs_path);
  std::filesystem::remove_all(dir);
}

TEST(StartGame, AStoreThatCannotBeOpenedFallsBackToMemoryWithALogLine) {
  QuietLog quiet;
  LogCapture log;
  auto blocker = std::filesystem::temp_directory_path() /
                 ("rr_game_setup_blocker_" + std::to_string(::getpid()));
  {
    // An ordinary file stands where the path needs a folder, so nothing can be created beneath it,
    // whatever rights the test runs with.
    std::FILE* f = std::fopen(blocker.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  std::string path = (blocker / "progress.sqlite").string();
  if (PreferenceStore::open(path)) {
    std::filesystem::remove(blocker);
    GTEST_SKIP() << "the preference store does not open files yet";
  }
  GameOptions o = headless();
  o.prefs_path = path;
  Engine e;
  // False reports the failed file; the engine is usable all the same, as the write and read below
  // show.
  EXPECT_FALSE(start_game(e, o));
  e.prefs().set_int("TotalEarning", 5);
  EXPECT_EQ(e.prefs().get_int("TotalEarning"), 5);
  bool logged = false;
  for (const std::string& line : log.lines())
    logged = logged || line.find("could not be opened") != std::string::npos;
  EXPECT_TRUE(logged);
  // The stand-in store says it is not saving, and why, for the window to show.
  EXPECT_EQ(e.prefs().saving(), PreferenceStore::Saving::Waiting);
  EXPECT_FALSE(e.prefs().retrying());
  EXPECT_NE(e.prefs().problem().find(blocker.string()), std::string::npos) << e.prefs().problem();
  std::filesystem::remove(blocker);
}

TEST(GameSetupHooks, RunInOrderWithTheOptionsAndCanBeReplacedOrRemoved) {
  std::vector<std::string> ran;
  // The hooks hold a reference to the local list, so they must all be removed before this test
  // returns or a later start would write to a dead object.
  add_game_setup_hook("test.first", [&](Engine&, const GameOptions& o) {
    ran.push_back("first " + std::string(ads_mode_name(o.ads)));
  });
  add_game_setup_hook("test.second", [&](Engine& e, const GameOptions&) {
    // Hooks run after the scene list is installed.
    ran.push_back("second " + std::to_string(e.scene_list().size() > 0));
  });
  add_game_setup_hook("test.third", [&](Engine&, const GameOptions&) { ran.push_back("third"); });
  // Adding under a name already in use replaces that hook and keeps its place, so this one still
  // runs before the second.
  add_game_setup_hook("test.first", [&](Engine&, const GameOptions& o) {
    ran.push_back("first again " + std::string(ads_mode_name(o.ads)));
  });
  remove_game_setup_hook("test.third");
  GameOptions o = headless();
  o.ads = AdsMode::SimulatedTest;
  Engine e;
  start_game(e, o);
  remove_game_setup_hook("test.first");
  remove_game_setup_hook("test.second");
  EXPECT_EQ(ran, (std::vector<std::string>{"first again simulated-test", "second 1"}));

  ran.clear();
  // A second start with no hooks left must add nothing to the emptied list.
  Engine after;
  start_game(after, headless());
  EXPECT_TRUE(ran.empty());
}

}  // namespace
}  // namespace rr

// The whole headless demo on the real scenes: boot, menu, garage, a match played by the
// autopilot, the result dialog and back to the garage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

#include "match/custom_game_manager.hpp"
#include "match/mission_table.hpp"
#include "platform/engine/engine.hpp"
#include "progress/scene_names.hpp"
#include "scenario/headless_demo.hpp"
#include "scenes/scene_catalog.hpp"
#include "support/text_has.hpp"

namespace rr::scenario {
namespace {

// The outcome of one demo run. all is what play_demo returned, and the tests require it before
// they rely on the summary.
struct Played {
  bool all = false;
  DemoSummary summary;
  std::string out;
};

Played play(uint64_t seed, const std::string& prefs_path = {}) {
  GameOptions options;
  options.seed = seed;
  options.ads = AdsMode::Simulated;
  options.record_device = true;
  options.prefs_path = prefs_path;
  // This state is static and outlives an engine, so without the reset a second run in the same
  // process could start from what the first one left.
  CustomGameManager::reset();
  Played p;
  std::ostringstream out;
  {
    // The engine lives in its own block, so it is gone before the output is copied and before
    // another run begins.
    Engine engine;
    p.all = play_demo(engine, options, out, &p.summary);
  }
  p.out = out.str();
  return p;
}

using rr::testing::has;

TEST(DemoRun, PlaysFromBootThroughAMatchBackToTheGarage) {
  Played p = play(1);
  ASSERT_TRUE(p.all) << p.out;
  const DemoSummary& s = p.summary;
  ASSERT_FALSE(s.scenes.empty());
  EXPECT_EQ(s.scenes.front(), scenes::kBoot);
  EXPECT_EQ(s.scenes.back(), scenes::kGarage);
  EXPECT_NE(std::find(s.scenes.begin(), s.scenes.end(), scenes::kGamePlay), s.scenes.end());
  EXPECT_TRUE(has(p.out, "FirstTimeInGame...")) << "a fresh store asks for consent";
  ASSERT_EQ(s.level, 0);
  // These are optionals, and the checks below dereference them.
  ASSERT_TRUE(s.destroyed_cars && s.checkpoints && s.reward);
  EXPECT_TRUE(has(p.out, "== the result dialog: level " + s.outcome + "\n"));

  const Mission mission = load_mission_table(data_dir() + "/match/missions.json").at(0);
  // Either ending is accepted; what is checked is that the figures agree with it.
  if (s.outcome == "won") {
    EXPECT_TRUE(*s.destroyed_cars == mission.Enemy || *s.checkpoints == mission.chasepoint);
    // $20 a checkpoint, $200 a wreck and $1000 for the mission.
    EXPECT_EQ(*s.reward, 20 * *s.checkpoints + 200 * *s.destroyed_cars + 1000);
    // With 2 checkpoints and 3 wrecks, for example, both figures would be 40 + 600 + 1000 = 1640.
    EXPECT_EQ(s.balance, *s.reward) << "paid into a fresh store";
    EXPECT_EQ(s.unlocked_level, 1);
  } else {
    ASSERT_EQ(s.outcome, "lost");
    EXPECT_EQ(*s.reward, 0);
    EXPECT_EQ(s.balance, 0);
    EXPECT_EQ(s.unlocked_level, 0);
  }
}

TEST(DemoRun, TheSameSeedPlaysTheSameRun) {
  Played first = play(7);
  Played second = play(7);
  // Two runs that broke off in the same way would also print the same text, so the first must have
  // finished.
  ASSERT_TRUE(first.all) << first.out;
  EXPECT_EQ(first.out, second.out);
}

TEST(DemoRun, ASecondRunOnTheSameStoreSkipsConsentAndKeepsTheBalance) {
  const std::string path = ::testing::TempDir() + "demo_run_test_store.sqlite";
  auto remove_store = [&] {
    // SQLite can leave these side files next to the database.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
      std::remove((path + suffix).c_str());
  };
  // A store left by an interrupted run would make the first play count as a second one.
  remove_store();
  Played first = play(3, path);
  Played second = play(3, path);
  // Removed before the assertions, because a failing ASSERT leaves the test at once.
  remove_store();
  ASSERT_TRUE(first.all) << first.out;
  ASSERT_TRUE(second.all) << second.out;
  EXPECT_TRUE(has(second.out, "SecondTimeInGame...")) << second.out;
  EXPECT_TRUE(has(second.out, "no privacy panel to accept"));
  // A missing reward counts as -1, which makes the sum wrong unless the balance really fell by
  // one.
  EXPECT_EQ(second.summary.balance, first.summary.balance + second.summary.reward.value_or(-1));
}

}  // namespace
}  // namespace rr::scenario

/*
 * Runs the match manager inside a full match scene and checks how a stored level becomes a
 * mission, AI cars and an end panel. The level preference picks a row of missiondata while the
 * scene is built, so tests store it first and adjust the rows in the setup callback. checkMission
 * compares the shared counts in CustomGameManager with that row. The panels follow after one
 * second of scaled time, so tests step the clock to either side of that moment.
 */
#include "match/game_manager_687.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/log.hpp"
#include "support/match_test_scene.hpp"

namespace rr {
namespace {

using testing::build_match;
using testing::kFrame;
using testing::run_seconds;

Template rival_template(const std::string& name) {
  return Template(name, [](GameObject& root) { root.tag = "Rival"; });
}

// Spawn points lie 10 units apart on x, so a car's position tells which point it came from.
std::vector<ObjectRef> points(Engine& engine, int n) {
  std::vector<ObjectRef> out;
  for (int i = 0; i < n; ++i) {
    ObjectRef p = engine.create_object("Spawn" + std::to_string(i));
    p->set_position({static_cast<float>(i) * 10, 0, 0});
    p->set_rotation(Quat::euler(0, static_cast<float>(i) * 90, 0));
    out.push_back(p);
  }
  return out;
}

class GameManagerTest : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(GameManagerTest, SpawnsTheLevelsCarsUnderTheHolderWithNumberedNames) {
  engine.prefs().set_int("Level", 3);
  auto spawn = points(engine, 3);
  auto scene = build_match(engine, [&](GameManager_687& gm) {
    gm.EnemeyCar = {rival_template("A"), rival_template("B")};
    gm.AISpawnPoints = spawn;
    // The level is the index into the table: level 3 reads this row, which asks for 4 cars and 75
    // seconds.
    gm.missiondata[3] = Mission{4, 2, 75};
  });
  EXPECT_EQ(scene.gm().level, 3);
  ASSERT_EQ(scene.cars_holder->child_count(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    GameObject& car = *scene.cars_holder->child(i);
    ASSERT_EQ(car.name.rfind("MyCar", 0), 0u) << car.name;
    // Skips the five letters of MyCar; the number after them must lie in 500 to 4999.
    int number = std::stoi(car.name.substr(5));
    EXPECT_GE(number, 500);
    EXPECT_LT(number, 5000);
    bool at_a_point = false;
    // Four cars share three points, so at least two stand on the same one; only membership is
    // checked, not distinct places.
    for (auto& p : spawn) at_a_point = at_a_point || p->position() == car.position();
    EXPECT_TRUE(at_a_point);
  }
  EXPECT_EQ(CustomGameManager::Instance().missionTime, 75.0f);
}

TEST_F(GameManagerTest, SpawnReplaysWithTheSameSeed) {
  auto names = [](Engine& e) {
    // Seeding comes before the scene is built, since building it draws the random car numbers.
    e.random().seed(42);
    auto spawn = points(e, 4);
    auto scene = build_match(e, [&](GameManager_687& gm) {
      gm.EnemeyCar = {rival_template("A")};
      gm.AISpawnPoints = spawn;
      gm.missiondata[0].Enemy = 3;
    });
    std::string out;
    for (size_t i = 0; i < scene.cars_holder->child_count(); ++i)
      out += scene.cars_holder->child(i)->name + ";";
    return out;
  };
  Engine other;
  EXPECT_EQ(names(engine), names(other));
}

// Covers levels that have no row in the mission table, below its first index as well as past its
// end.
class LevelOutOfRange : public ::testing::TestWithParam<int> {
 protected:
  Engine engine;
};

TEST_P(LevelOutOfRange, SpawnsNothingKeepsTheClockAndNeverCompletes) {
  engine.prefs().set_int("Level", GetParam());
  auto spawn = points(engine, 2);
  auto scene = build_match(engine, [&](GameManager_687& gm) {
    gm.EnemeyCar = {rival_template("A")};
    gm.AISpawnPoints = spawn;
    // The checkpoint target of 0 would be met at once and the time would be 40 if any of these
    // rows were used, so the checks below prove that none was.
    gm.missiondata = testing::missions(2, 0, 40);
  });
  EXPECT_EQ(scene.cars_holder->child_count(), 0u);
  EXPECT_EQ(CustomGameManager::Instance().missionTime, 90.0f);
  scene.gm().checkMission();
  run_seconds(engine, 1.5f);
  EXPECT_FALSE(scene.success_store->active_self());
  scene.gm().EnableFailedDialog();
  run_seconds(engine, 1.5f);
  EXPECT_TRUE(scene.fail_store->active_self()) << "the match can still be lost";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelOutOfRange, ::testing::Values(-1, 10, 1000));

TEST_F(GameManagerTest, EmptyTemplateOrSpawnListSpawnsNothingAndSaysSo) {
  // The first pass has two points but no template, the second a template but no point. Each pass
  // uses a fresh engine, so nothing carries over.
  for (int which = 0; which < 2; ++which) {
    Engine e;
    // Capture must start before the scene is built, because the message is logged during the
    // build.
    LogCapture log;
    auto spawn = points(e, which == 0 ? 2 : 0);
    auto scene = build_match(e, [&](GameManager_687& gm) {
      if (which == 1) gm.EnemeyCar = {rival_template("A")};
      gm.AISpawnPoints = spawn;
      gm.missiondata[0] = Mission{3, 1, 60};
    });
    EXPECT_EQ(scene.cars_holder->child_count(), 0u);
    // The row is still valid, so its time applies even though no car can be spawned.
    EXPECT_EQ(CustomGameManager::Instance().missionTime, 60.0f);
    bool said = false;
    for (auto& line : log.lines())
      said = said || line.find("asks for 3 AI cars") != std::string::npos;
    EXPECT_TRUE(said);
  }
}

TEST_F(GameManagerTest, ShortMissionTableSpawnsNothing) {
  engine.prefs().set_int("Level", 5);
  // Only rows 0 to 2 remain, so level 5 has none although it fits a full table.
  auto scene = build_match(engine, [](GameManager_687& gm) { gm.missiondata.resize(3); });
  EXPECT_EQ(scene.cars_holder->child_count(), 0u);
  scene.gm().checkMission();
  run_seconds(engine, 1.5f);
  EXPECT_FALSE(scene.success_store->active_self());
}

// One row of targets and counts: enemy and chasepoint are the targets, destroyed and checkpoints
// the counts compared with them.
struct MissionCase {
  const char* name;
  int enemy, chasepoint;
  int destroyed, checkpoints;
  bool completes;
};

class CheckMission : public ::testing::TestWithParam<MissionCase> {
 protected:
  Engine engine;
};

TEST_P(CheckMission, EqualityCompletes) {
  const MissionCase& c = GetParam();
  auto scene = build_match(engine, [&](GameManager_687& gm) {
    gm.missiondata = testing::missions(c.enemy, c.chasepoint);
  });
  // No frame runs between setting the counts and checking them, so the HUD's start cannot reset
  // the checkpoint count in between.
  CustomGameManager::Instance().destroyedCars = c.destroyed;
  CustomGameManager::Instance().checkPoints = c.checkpoints;
  scene.gm().checkMission();
  run_seconds(engine, 1.1f);
  EXPECT_EQ(scene.success_store->active_self(), c.completes);
}

// Either count completes the mission, but only by being equal to its target: 5 cars against a
// target of 4 do not. A target of 0 is met by a count of 0, so such a mission completes at the
// first check.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckMission,
    ::testing::Values(MissionCase{"CarTargetMet", 4, 5, 4, 0, true},
                      MissionCase{"CheckpointTargetMet", 4, 5, 1, 5, true},
                      MissionCase{"BelowBoth", 4, 5, 3, 4, false},
                      MissionCase{"AboveCarTargetNeverCompletes", 4, 5, 5, 1, false},
                      MissionCase{"AboveCheckpointTargetNeverCompletes", 4, 5, 0, 6, false},
                      MissionCase{"ZeroCheckpointTargetMetByNoCheckpoints", 4, 0, 1, 0, true},
                      MissionCase{"ZeroCarTargetMetByNoCars", 0, 5, 0, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, PanelsComeOneSecondLaterAndWaitWhileFrozen) {
  auto scene = build_match(engine);
  engine.frame(kFrame);  // the HUD's start sets the time scale to 1
  scene.gm().EnableFailedDialog();
  // A second request while the first is waiting must do no harm.
  scene.gm().EnableFailedDialog();
  engine.set_time_scale(0);
  // Three frozen seconds do not use up the delay; after the thaw 0.9 s is still too short, and 0.2
  // s more completes it.
  run_seconds(engine, 3);
  EXPECT_FALSE(scene.fail_store->active_self());
  engine.set_time_scale(1);
  run_seconds(engine, 0.9f);
  EXPECT_FALSE(scene.fail_store->active_self());
  run_seconds(engine, 0.2f);
  EXPECT_TRUE(scene.fail_store->active_self());
}

TEST_F(GameManagerTest, WinAndLossCanBothBeScheduled) {
  auto scene = build_match(engine);
  scene.gm().EnableCompleteDialog();
  // This frame puts the loss one frame behind the win, so the win panel opens first and stops the
  // clock that the loss is waiting on.
  engine.frame(kFrame);
  scene.gm().EnableFailedDialog();
  run_seconds(engine, 1.1f);
  EXPECT_TRUE(scene.success_store->active_self());
  EXPECT_EQ(engine.time_scale(), 0.0f) << "the complete dialog froze the match";
  EXPECT_FALSE(scene.fail_store->active_self()) << "the failed panel waits for time to run";
}

TEST_F(GameManagerTest, KillEnemyAndPlayerKillDriveTheHudFlags) {
  auto scene = build_match(engine);
  // The start step resets kill, so it must run before the kills are counted. Capturing begins
  // after it, which lets the log be compared line by line.
  engine.frame(kFrame);
  LogCapture log;
  scene.gm().KillEnemy();
  scene.gm().KillEnemy();
  scene.gm().PlayerKill();
  std::vector<std::string> expected{"kill :1", "kill :2", "PlayerDead"};
  EXPECT_EQ(log.lines(), expected);
  EXPECT_TRUE(scene.ui().endPosition);
  EXPECT_TRUE(scene.ui().gameOver);
}

TEST_F(GameManagerTest, StartResetsKill) {
  // The 7 is set during setup and lasts only until the manager's start step in the first frame.
  auto scene = build_match(engine, [](GameManager_687& gm) { gm.kill = 7; });
  engine.frame(kFrame);
  EXPECT_EQ(scene.gm().kill, 0);
  EXPECT_TRUE(GameManager_687::instance == scene.manager);
}

}  // namespace
}  // namespace rr

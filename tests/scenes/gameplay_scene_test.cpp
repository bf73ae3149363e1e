/*
 * Builds the GamePlay_687 match scene in an engine and compares what stands in it with the shipped
 * configuration, then checks what is logged when that configuration is faulty. The scene fixture
 * resets the shared match state and car choice; a test sets its own choice and calls load, which
 * stores the level, loads the scene and steps one frame. A choice made after load would come too
 * late for the car. The faulty-data tests have their own fixture: they change a copy of the data,
 * point RR_DATA_DIR at it and expect a log line with file and field, and no GameManager_687.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "hud/ui_manager_687.hpp"
#include "match/custom_game_manager.hpp"
#include "match/game_manager_687.hpp"
#include "match/match_config.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/ui.hpp"
#include "platform/physics/collider.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "progress/active_vehicle.hpp"
#include "scenes/gameplay_layout.hpp"
#include "scenes/scene_catalog.hpp"
#include "support/match_test_scene.hpp"
#include "support/temp_dir.hpp"

namespace rr {
namespace {

using testing::kFrame;

class GameplayScene : public ::testing::Test {
 protected:
  // The match manager and the chosen car outlive a single test, so both are put back before each
  // one.
  void SetUp() override {
    CustomGameManager::reset();
    progress::active_object_idx = 0;
    install_scenes(engine);
  }
  void TearDown() override { progress::active_object_idx = 0; }
  // The level is stored before the load because the scene is built from it; the frame then lets
  // the new objects take their first step.
  void load(int level) {
    engine.prefs().set_int("Level", level);
    engine.load_scene("GamePlay_687");
    engine.frame(kFrame);
  }
  ObjectRef player() { return engine.find_with_tag_first("Player"); }
  Engine engine;
  MatchConfig config = load_match_config(data_dir());
};

TEST_F(GameplayScene, SpawnsTheLevelsRivalsAndThePlayersCarAtTheStart) {
  load(3);
  ObjectRef holder = engine.find_by_name(gameplay::kCarsHolder);
  ASSERT_TRUE(holder);
  auto rivals = engine.find_with_tag("Rival");
  EXPECT_EQ(static_cast<int>(rivals.size()), config.missions[3].Enemy);
  for (auto& r : rivals) {
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // name begins with MyCar.
    EXPECT_EQ(r->name.rfind("MyCar", 0), 0u);
    EXPECT_TRUE(r->parent() == holder);
    EXPECT_TRUE(r->get_component<CarController>());
  }
  ObjectRef car = player();
  ASSERT_TRUE(car);
  EXPECT_TRUE(car->parent() == holder);
  EXPECT_LT(distance(car->position(), config.arena.player_start.position), 1.0f);
  EXPECT_TRUE(VehicleKit::of(engine).active_player_vehicle());
  EXPECT_EQ(UIManager_687::instance->TotalEnemyPlayer->text,
            std::to_string(config.missions[3].Enemy));
  // The stored level counts from zero and the HUD from one: 3 shows as 4.
  EXPECT_EQ(UIManager_687::instance->lEVEL->text, "4");
  EXPECT_EQ(CustomGameManager::Instance().missionTime, config.missions[3].matchtime);
}

// index is the stored garage choice, car the entry of player_cars it must yield, and line the log
// line expected with it, empty for none.
struct Garage {
  int32_t index;
  size_t car;
  const char* line;
};

class GarageChoice : public GameplayScene, public ::testing::WithParamInterface<Garage> {};

TEST_P(GarageChoice, StartsTheMatchInTheMappedCar) {
  progress::active_object_idx = GetParam().index;
  LogCapture log;
  load(0);
  ObjectRef car = player();
  ASSERT_TRUE(car);
  auto* look = car->get_component<Renderable>();
  ASSERT_TRUE(look);
  EXPECT_EQ(look->mesh, "car:" + config.cars.player_cars[GetParam().car].name);
  bool logged = false;
  for (auto& line : log.lines()) logged = logged || line == GetParam().line;
  EXPECT_EQ(logged, *GetParam().line != '\0');
}

// Indices 7 and -1 lie outside the six cars and fall back to car 0. Index 5 logs a bare "5" where
// 4 logs "car4".
INSTANTIATE_TEST_SUITE_P(Cases, GarageChoice,
                         ::testing::Values(Garage{0, 0, ""}, Garage{1, 1, "car1"},
                                           Garage{3, 3, "car3"}, Garage{4, 4, "car4"},
                                           Garage{5, 5, "5"}, Garage{7, 0, ""}, Garage{-1, 0, ""}));

TEST_F(GameplayScene, EveryUiElementIsAnchoredAndEverySolidIsDrawn) {
  load(0);
  ObjectRef hud = engine.find_by_name(gameplay::kHudCanvas);
  ASSERT_TRUE(hud);
  // Walks the canvas tree with an explicit stack; the canvas itself is counted and must be
  // anchored as well.
  std::vector<ObjectRef> todo{hud};
  size_t widgets = 0;
  while (!todo.empty()) {
    ObjectRef o = todo.back();
    todo.pop_back();
    EXPECT_TRUE(o->get_component<RectTransform>()) << o->name;
    ++widgets;
    for (size_t i = 0; i < o->child_count(); ++i) todo.push_back(o->child(i));
  }
  EXPECT_GT(widgets, 40u);
  for (ObjectRef o : engine.objects()) {
    if (!o->get_component<Collider>() || o->get_component<Collider>()->is_trigger) continue;
    // A solid may be drawn by its direct parent instead, but no higher ancestor counts.
    const bool drawn =
        o->get_component<Renderable>() || (o->parent() && o->parent()->get_component<Renderable>());
    EXPECT_TRUE(drawn) << o->name << " collides but is not drawn";
  }
}

TEST_F(GameplayScene, MarkerGroupsHoldTheArenasPoints) {
  load(0);
  EXPECT_EQ(gameplay::scene_points(engine, gameplay::kTrainSpawnPoints).size(),
            config.arena.train_spawn_points.size());
  EXPECT_EQ(gameplay::scene_points(engine, gameplay::kPickupSpawnPoints).size(),
            config.arena.pickup_places.size());
  EXPECT_EQ(gameplay::scene_points(engine, gameplay::kCheckpointPlaces).size(),
            config.arena.checkpoint_places.size());
  EXPECT_TRUE(gameplay::scene_points(engine, "NoSuchGroup").empty());
}

TEST_F(GameplayScene, RestartCreatesTheCarAgainFromTheSameChoice) {
  progress::active_object_idx = 4;
  load(1);
  ObjectRef first = player();
  ASSERT_TRUE(first);
  // Copied out, since the reload destroys the first car and the reference to it then tests false.
  const std::string mesh = first->get_component<Renderable>()->mesh;
  engine.load_scene(engine.active_scene_name());
  engine.frame(kFrame);
  ObjectRef again = player();
  ASSERT_TRUE(again);
  EXPECT_FALSE(first);
  EXPECT_EQ(again->get_component<Renderable>()->mesh, mesh);
}

// A copy of the shipped data with one file changed, read through RR_DATA_DIR.
struct BrokenData {
  const char* name;
  const char* file;
  std::function<void(nlohmann::json&)> change;
  // Path of the faulty entry within the file, written as the error message must give it.
  const char* field;
};

class BrokenConfiguration : public ::testing::TestWithParam<BrokenData> {
 protected:
  // The variable belongs to the whole process; left set, it would send later tests to this test's
  // altered copy.
  void TearDown() override { unsetenv("RR_DATA_DIR"); }
  testing::TempDir dir;
};

TEST_P(BrokenConfiguration, IsReportedWithFileAndFieldAndNothingIsBuilt) {
  const BrokenData& c = GetParam();
  const std::string shipped = data_dir();
  std::filesystem::copy(shipped, dir.path(), std::filesystem::copy_options::recursive);
  const std::string path = (dir.path() / "match" / c.file).string();
  nlohmann::json doc = nlohmann::json::parse(std::ifstream(path));
  c.change(doc);
  // The temporary stream closes at the end of this statement, so the changed file is complete
  // before the engine reads it.
  std::ofstream(path) << doc.dump();
  setenv("RR_DATA_DIR", dir.path().c_str(), 1);

  Engine engine;
  install_scenes(engine);
  LogCapture log;
  engine.load_scene("GamePlay_687");
  engine.frame(kFrame);
  EXPECT_EQ(engine.find_object_of_type<GameManager_687>(), nullptr);
  std::string reported;
  for (auto& line : log.lines())
    if (line.find("configuration error") != std::string::npos) reported = line;
  // The trailing colon pins the whole field: an expected "rivals" is not met by a report on
  // "rivals[0].StartingHealth". The full path shows that the altered copy was the one read.
  EXPECT_NE(reported.find(path + ": " + c.field + ":"), std::string::npos) << reported;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenConfiguration,
    ::testing::Values(
        BrokenData{"NoRivals", "cars.json", [](auto& d) { d["rivals"] = nlohmann::json::array(); },
                   "rivals"},
        BrokenData{"NoAiSpawnPoints", "arena.json",
                   [](auto& d) { d["ai_spawn_points"] = nlohmann::json::array(); },
                   "ai_spawn_points"},
        BrokenData{"BadCarSetting", "cars.json",
                   [](auto& d) { d["player_cars"][2]["settings"]["mass"] = -3; },
                   "player_cars[2].settings.mass"},
        BrokenData{"MissingWidget", "hud.json", [](auto& d) { d["widgets"].erase("ClockText"); },
                   "widgets.ClockText"},
        BrokenData{"BadStartPoint", "arena.json",
                   [](auto& d) { d["player_start"]["position"] = "here"; },
                   "player_start.position"},
        BrokenData{"NegativeHealth", "damage.json",
                   [](auto& d) { d["rival_starting_health"] = -1; }, "rival_starting_health"},
        BrokenData{"RivalSpawnPointFarOut", "arena.json",
                   [](auto& d) {
                     // Valid as a JSON double but far beyond the largest float, about 3.4e38.
                     d["ai_spawn_points"][0]["position"] = {1e308, 0, 0};
                   },
                   "ai_spawn_points[0].position"},
        BrokenData{"WallFarOut", "arena.json",
                   [](auto& d) {
                     // This value fits a float easily, so rejecting it takes a range check and not
                     // just an overflow check.
                     d["walls"][0]["position"] = {0, 0, -10001};
                   },
                   "walls[0].position"},
        BrokenData{"PlayerStartsWithoutHealth", "damage.json",
                   [](auto& d) { d["player_starting_health"] = 0; }, "player_starting_health"},
        BrokenData{"RivalCarWithoutHealth", "cars.json",
                   [](auto& d) { d["rivals"][0]["StartingHealth"] = 0; },
                   "rivals[0].StartingHealth"},
        BrokenData{"ShortMissionTable", "missions.json", [](auto& d) { d["missions"].erase(9); },
                   "missions"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameplayData, ShipsSixPlayerCarsAndRampingMissions) {
  MatchConfig config = load_match_config(data_dir());
  EXPECT_EQ(config.cars.player_cars.size(), kPlayerCarCount);
  EXPECT_FALSE(config.cars.rivals.empty());
  // The cast comes before the division, which rounds down: a last mission with 9 rivals needs at
  // least 4 spawn points.
  EXPECT_GE(config.arena.ai_spawn_points.size(),
            static_cast<size_t>(config.missions.back().Enemy) / 2);
  EXPECT_FALSE(config.arena.walls.empty());
  EXPECT_FALSE(config.arena.ramps.empty());
  EXPECT_FALSE(config.arena.pickup_places.empty());
}

}  // namespace
}  // namespace rr

// The railyard's props: every level has its own, none stands on a spawn point, a checkpoint or a
// pickup place, a faulty file names its field, and a match builds them with their solid parts.
#include "scenes/level_props.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "match/arena_layout.hpp"
#include "platform/data/data_fault.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "scenario/scenario_runner.hpp"
#include "scenes/scene_catalog.hpp"

namespace rr {
namespace level_props_test {

// A prop's reach on the ground around its position, metres.
float reach(const LevelProp& p) {
  // The reach is a circle, whichever way the prop is turned. Kinds without a fixed figure use half
  // the diagonal of their footprint: 3 by 4 gives 2.5.
  switch (p.kind) {
    case PropKind::Wagon:
      return 6.5f;
    case PropKind::Lamp:
      return 0.5f;
    case PropKind::Gantry:
      return 0.8f;  // its posts stand off the track; nothing is placed under its beam
    case PropKind::Siding:
      return 0;  // flat: it may be driven over
    default:
      return 0.5f * std::hypot(p.size.x, p.size.z);
  }
}

TEST(LevelProps, eachLevelHasItsOwnAndNoneStandsWhereTheMatchPlacesThings) {
  LevelProps props = load_level_props(data_dir() + "/" + kLevelPropsFile);
  ArenaLayout arena = load_arena_layout(data_dir() + "/match/arena.json");
  ASSERT_EQ(props.levels.size(), 10u);
  std::vector<Vec3> places{arena.player_start.position};
  for (const auto* list : {&arena.ai_spawn_points, &arena.checkpoint_places, &arena.pickup_places,
                           &arena.weapon_pickup_places})
    for (const ScenePose& p : *list) places.push_back(p.position);
  std::set<std::string> layouts;
  for (int level = 0; level < 10; ++level) {
    std::string layout;
    for (const LevelProp& p : props.for_level(level)) {
      // Coordinates are cut to whole metres, so (12.7, -3.2) adds "12,-3;". This comes before the
      // skip below, so sidings and sheds count towards a level's layout too.
      layout += std::to_string(static_cast<int>(p.position.x)) + "," +
                std::to_string(static_cast<int>(p.position.z)) + ";";
      if (p.kind == PropKind::Siding || p.kind == PropKind::Shed) continue;  // sheds stand outside
      for (const Vec3& at : places) {
        // Distance on the ground only; height is ignored. A wagon, with a reach of 6.5, must stand
        // more than 9.5 m from each place.
        float apart = std::hypot(p.position.x - at.x, p.position.z - at.z);
        EXPECT_GT(apart, reach(p) + 3)
            << "level " << level + 1 << ": a prop at " << p.position.x << ", " << p.position.z
            << " crowds " << at.x << ", " << at.z;
      }
      // The main line runs along z = 0 and is checked for x within 80 either side. A wagon there
      // must be at least 8.5 m off it; a gantry is exempt because its beam spans the track.
      EXPECT_FALSE(p.kind != PropKind::Gantry && std::abs(p.position.z) < reach(p) + 2 &&
                   std::abs(p.position.x) < 80)
          << "level " << level + 1 << ": a prop on the main line at x " << p.position.x;
    }
    layouts.insert(layout);
  }
  // The set drops duplicates, so ten entries mean that no two levels share a layout.
  EXPECT_EQ(layouts.size(), 10u) << "every level places its own props";
  EXPECT_GT(props.for_level(9).size(), props.for_level(0).size()) << "more cover later on";
  EXPECT_EQ(props.for_level(42).size(), props.common.size()) << "past the list: the common ones";
}

TEST(LevelProps, aFaultyFileNamesItsFileAndField) {
  struct Case {
    const char* json;
    const char* field;
  };
  const std::string nine = R"({"props": []}, {"props": []}, {"props": []}, {"props": []},
      {"props": []}, {"props": []}, {"props": []}, {"props": []}, {"props": []})";
  // Apart from the first, each case spoils entry 0 of the common list, and the expected text gives
  // list, index and field.
  const Case cases[] = {
      {R"({"levels": [{"props": []}]})", "levels"},
      {R"({"common": [{"kind": "tower", "position": [0, 0, 0]}], "levels": []})", "common[0].kind"},
      {R"({"common": [{"kind": "lamp"}], "levels": []})", "common[0].position"},
      {R"({"common": [{"kind": "shed", "position": [0, 0, 0], "size": [0, 1, 1]}], "levels": []})",
       "common[0].size"},
      {R"({"common": [{"kind": "wagon", "position": [0, 0, 0], "variant": 5}], "levels": []})",
       "common[0].variant"},
  };
  // The process id keeps test processes running at the same time out of each other's files.
  auto dir =
      std::filesystem::temp_directory_path() / ("rr_props_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const Case& c : cases) {
    auto file = (dir / "props.json").string();
    std::ofstream(file) << c.json;
    try {
      load_level_props(file);
      // Reached only when the loader accepts the file. The failure is not fatal, so the remaining
      // cases still run and the directory is still removed.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const DataError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("props.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.field), std::string::npos) << what;
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(LevelProps, aMatchBuildsItsLevelsPropsWithTheirSolidParts) {
  LevelProps props = load_level_props(data_dir() + "/" + kLevelPropsFile);
  // Levels count from zero here, so these are the first and the eighth.
  for (int level : {0, 7}) {
    std::ostringstream out, err;
    scenario::ScenarioRunner runner(scenario::scenario_game_setup, out, err);
    ASSERT_EQ(
        runner.run_text(
            "pref int Level " + std::to_string(level) + "\nload GamePlay_687\nframes 2\n", "props"),
        scenario::kPassed)
        << err.str();
    Engine& e = *runner.engine();
    ObjectRef holder = e.find_by_name("Props");
    ASSERT_TRUE(holder);
    std::vector<LevelProp> want = props.for_level(level);
    // Checked before the loop, which pairs child i with prop i and so relies on the scene keeping
    // the order of for_level.
    ASSERT_EQ(holder->child_count(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      GameObject* o = holder->child(i).get();
      ASSERT_NE(o, nullptr);
      // A prop counts as solid when it or one of its direct children has a box collider.
      bool solid = o->get_component<BoxCollider>() != nullptr;
      for (size_t c = 0; c < o->child_count(); ++c)
        if (GameObject* part = o->child(c).get())
          solid |= part->get_component<BoxCollider>() != nullptr;
      EXPECT_EQ(solid, want[i].kind != PropKind::Siding) << "prop " << i;
    }
  }
}

}  // namespace level_props_test
}  // namespace rr

// The terrains: each stored mode plays on its own file, every shipped file reads, a faulty one
// names its file and field, and a match built on a terrain carries its grounds and its look.
#include "scenes/terrain.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/data/data_fault.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/ground_surface.hpp"
#include "scenario/scenario_runner.hpp"
#include "scenes/front_end_hooks.hpp"
#include "scenes/scene_catalog.hpp"

namespace rr {
namespace terrain_test {

TEST(Terrain, eachModeHasItsFileAndAnyOtherValuePlaysTheYard) {
  struct Case {
    const char* mode;
    const char* file;
  };
  // Matching is exact, case included: "MUD" gives mud.json while "Mud" falls back to the yard, as
  // do the empty and unknown modes.
  const Case cases[] = {{"SandStorm", "terrain/sandstorm.json"},
                        {"Frozen", "terrain/frozen.json"},
                        {"MUD", "terrain/mud.json"},
                        {"", "terrain/yard.json"},
                        {"Mud", "terrain/yard.json"},
                        {"Lava", "terrain/yard.json"}};
  for (const Case& c : cases) EXPECT_EQ(terrain_file_for_mode(c.mode), c.file) << c.mode;
  EXPECT_EQ(terrain_files().size(), 4u);
}

TEST(Terrain, theShippedTerrainsReadAndDifferWhereAPlayerFeelsThem) {
  // Goes through the mode's file name, so the mapping and the loader are tested together on the
  // shipped data.
  auto load = [](const char* mode) {
    return load_terrain(data_dir() + "/" + terrain_file_for_mode(mode));
  };
  Terrain yard = load(""), sand = load("SandStorm"), frozen = load("Frozen"), mud = load("MUD");
  // Null is the normal answer for plain ground, which is why the other terrains' surfaces are
  // asserted non-null before they are read.
  EXPECT_EQ(yard.surface(yard.ground), nullptr) << "the yard is plain ground";
  ASSERT_NE(sand.surface(sand.ground), nullptr);
  EXPECT_LT(sand.surface(sand.ground)->grip.grip, 1) << "sand is a little looser";
  EXPECT_LT(sand.look.fog_distance, yard.look.fog_distance) << "the haze shortens the view";
  EXPECT_EQ(sand.look.weather, Weather::Dust);
  // Ice is looked up by name because it is not this terrain's ground; it lies in patches over the
  // snow.
  ASSERT_NE(frozen.surface("ice"), nullptr);
  EXPECT_LT(frozen.surface("ice")->grip.grip, 0.5f);
  EXPECT_FALSE(frozen.patches.empty());
  EXPECT_EQ(frozen.look.weather, Weather::Snow);
  ASSERT_NE(mud.surface("puddle"), nullptr);
  EXPECT_GT(mud.surface("puddle")->grip.drag, 0.3f);
  EXPECT_LT(mud.surface(mud.ground)->grip.steer, 1) << "heavier steering";
  EXPECT_EQ(mud.surface("puddle")->spray, Spray::Splash);
}

TEST(Terrain, aFaultyFileNamesItsFileAndField) {
  struct Case {
    const char* json;
    const char* field;
  };
  // The patch cases declare surface "a" so that only the patch is at fault. A repeated name is
  // blamed on the second entry, surfaces[1], and the undeclared "b" on the patch that uses it, not
  // on the surface list.
  const Case cases[] = {
      {R"({"surfaces": [{"name": "ice", "grip": 0}]})", "surfaces[0].grip"},
      {R"({"surfaces": [{"grip": 1}]})", "surfaces[0].name"},
      {R"({"surfaces": [{"name": "a"}, {"name": "a"}]})", "surfaces[1].name"},
      {R"({"surfaces": [{"name": "a", "spray": "fog"}]})", "surfaces[0].spray"},
      {R"({"ground": {"surface": "lava"}})", "ground.surface"},
      {R"({"surfaces": [{"name": "a"}], "patches": [{"surface": "b", "position": [0, 0, 0]}]})",
       "patches[0].surface"},
      {R"({"surfaces": [{"name": "a"}], "patches": [{"surface": "a", "position": [0, 0, 0],
          "size": [0, 3]}]})",
       "patches[0].size"},
      {R"({"surfaces": [{"name": "a"}], "patches": [{"surface": "a"}]})", "patches[0].position"},
      {R"({"mounds": {"places": [{"position": [0, 0, 0], "size": [1, -1, 1]}]}})",
       "mounds.places[0].size"},
      {R"({"look": {"pattern": "lava"}})", "look.pattern"},
      {R"({"look": {"fog": {"distance": 0}}})", "look.fog.distance"},
      {R"({"look": {"weather": {"kind": "rain"}}})", "look.weather.kind"},
      {R"({"look": {"sky": {"zenith": [2, 0, 0]}}})", "look.sky.zenith"},
  };
  // Named by process id, so parallel runs do not overwrite or delete each other's file.
  auto dir =
      std::filesystem::temp_directory_path() / ("rr_terrain_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const Case& c : cases) {
    auto file = (dir / "odd.json").string();
    // Each case overwrites the same file; the temporary stream closes with the statement, so the
    // loader sees the full text.
    std::ofstream(file) << c.json;
    try {
      load_terrain(file);
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const DataError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("odd.json"), std::string::npos) << what;
      // A substring search, so the field may sit anywhere in the message and the wording around it
      // is free to change.
      EXPECT_NE(what.find(c.field), std::string::npos) << what;
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(Terrain, aMatchOnAModeCarriesItsGroundsAndItsLook) {
  struct Case {
    const char* mode;
    const char* ground;  // the floor's GroundSurface name; empty: none
    const char* patch;   // a patch's surface, when the terrain has patches
    const char* look;
  };
  // Volcano is an unknown mode and must come out just like no mode: no ground surface and the Yard
  // look.
  const Case cases[] = {{"Frozen", "snow", "ice", "Frozen"},
                        {"MUD", "mud", "puddle", "MUD"},
                        {"SandStorm", "sand", nullptr, "SandStorm"},
                        {"", "", nullptr, "Yard"},
                        {"Volcano", "", nullptr, "Yard"}};
  for (const Case& c : cases) {
    std::ostringstream out, err;
    scenario::ScenarioRunner runner(scenario::scenario_game_setup, out, err);
    // For Frozen this gives "pref text Mode Frozen", then the load and two frames. An empty mode
    // leaves only a blank first line, so the script sets no mode at all.
    std::string script =
        std::string(*c.mode ? "pref text Mode " : "") + c.mode + "\nload GamePlay_687\nframes 2\n";
    ASSERT_EQ(runner.run_text(script, "terrain"), scenario::kPassed) << err.str();
    Engine& e = *runner.engine();
    const TerrainLook* look = scene_terrain_look(e);
    ASSERT_NE(look, nullptr) << c.mode;
    EXPECT_EQ(look->name, c.look);
    ObjectRef ground = e.find_by_name("Ground");
    ASSERT_TRUE(ground);
    auto* surface = ground->get_component<GroundSurface>();
    // A floor with no GroundSurface reads as an empty name, which is what the yard cases expect.
    EXPECT_EQ(surface ? surface->name : "", c.ground) << c.mode;
    // A null patch skips this check: the sandstorm and yard cases make no claim about patches.
    if (c.patch) {
      ObjectRef patch = e.find_by_name("Patch0");
      ASSERT_TRUE(patch) << c.mode;
      ASSERT_NE(patch->get_component<GroundSurface>(), nullptr);
      EXPECT_EQ(patch->get_component<GroundSurface>()->name, c.patch);
    }
  }
}

}  // namespace terrain_test
}  // namespace rr

// The match's scenario commands, run against the real gameplay scene.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "match/custom_game_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "scenario/scenario_runner.hpp"

namespace rr::scenario {
namespace {

// One script and its expected end. Lines are counted from 1, and fragment is looked at only when
// the script is meant to fail.
struct MatchScript {
  const char* name;
  const char* script;
  int fail_line;  // 0: the script passes
  const char* fragment;
};

class MatchCommands : public ::testing::TestWithParam<MatchScript> {};

TEST_P(MatchCommands, PassOrFailOnTheirLine) {
  const MatchScript& c = GetParam();
  CustomGameManager::reset();
  std::ostringstream out, err;
  ScenarioRunner runner(scenario_game_setup, out, err);
  int code = runner.run_text(c.script, "m.scn");
  if (c.fail_line == 0) {
    EXPECT_EQ(code, kPassed) << err.str();
    return;
  }
  EXPECT_EQ(code, kFailed);
  EXPECT_NE(err.str().find("m.scn:" + std::to_string(c.fail_line) + ":"), std::string::npos)
      << err.str();
  EXPECT_NE(err.str().find(c.fragment), std::string::npos) << err.str();
}

// The level is set before the scene loads, since it decides how many rivals there are: two on
// level 1, one on level 0. Most scripts then advance 0.1 seconds before acting on the match. In
// DamageByTagTruncates an amount of 10.9 takes off 10, leaving 90 of 100. DamageByName wrecks the
// player outright, and the failure panel is expected 1.1 seconds later. The last argument uses
// each case's name as the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchCommands,
    ::testing::Values(
        MatchScript{"CountAndWreck",
                    "pref int Level 1\nload GamePlay_687\nadvance 0.1\ncount rivals 2\n"
                    "wreck rivals 1\ncount rivals 1\nexpect text DestroyedText \"1\"\n",
                    0, ""},
        MatchScript{"CountMismatch", "pref int Level 0\nload GamePlay_687\ncount rivals 3\n", 3,
                    "expected 3 AI cars, there are 1"},
        MatchScript{"WreckMoreThanThereAre",
                    "pref int Level 0\nload GamePlay_687\nadvance 0.1\nwreck rivals 2\n", 4,
                    "only 1 AI cars to wreck"},
        MatchScript{"DamageByTagTruncates",
                    "load GamePlay_687\nadvance 0.1\ndamage Player 10.9\n"
                    "expect field \"HealthPlayer@Sports Car(Clone).CurrentHealth\" 90\n",
                    0, ""},
        MatchScript{"DamageByName",
                    "pref int Level 10\nload GamePlay_687\nadvance 0.1\n"
                    "damage \"Sports Car(Clone)\" 100\nadvance 1.1\nexpect active Fail_Store yes\n",
                    0, ""},
        MatchScript{"DamageNobody", "load GamePlay_687\ndamage Nobody 5\n", 2,
                    "no object tagged or named \"Nobody\""},
        MatchScript{"DamageNeedsANumber", "load GamePlay_687\ndamage Player lots\n", 2,
                    "damage needs an AMOUNT"},
        MatchScript{"PassWithoutAMatch", "pass checkpoint\n", 1, "no active checkpoint"},
        MatchScript{"PassCounts",
                    "pref int Level 0\nload GamePlay_687\nadvance 0.1\npass checkpoint\n"
                    "expect text CheckpointText \"1\"\n",
                    0, ""},
        MatchScript{"DriveOutOfRange", "drive 1.5 0\n", 1, "THROTTLE from -1 to 1"},
        MatchScript{"DriveBrakeOutOfRange", "drive 1 0 -1\n", 1, "BRAKE from 0 to 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs the same level twice, once untouched and once with full throttle, so the difference in
// position is due to the drive command and not to the car settling after it spawns.
TEST(MatchDrive, MovesThePlayersCar) {
  CustomGameManager::reset();
  std::ostringstream out, err;
  ScenarioRunner runner(scenario_game_setup, out, err);
  ASSERT_EQ(runner.run_text("pref int Level 10\nload GamePlay_687\nadvance 0.5\n", "a.scn"),
            kPassed)
      << err.str();
  ObjectRef car = runner.engine()->find_with_tag_first("Player");
  ASSERT_TRUE(car);
  // Copied as a value, because the second script loads the scene anew. The car is looked up again
  // afterwards for the same reason.
  const Vec3 parked = car->position();
  ASSERT_EQ(runner.run_text("pref int Level 10\nload GamePlay_687\nadvance 0.5\ndrive 1 0\n"
                            "advance 3\n",
                            "b.scn"),
            kPassed)
      << err.str();
  ObjectRef driven = runner.engine()->find_with_tag_first("Player");
  ASSERT_TRUE(driven);
  // Distance alone would also accept a car that rolled backwards, so the next check asks for
  // movement towards +z.
  EXPECT_GT(distance(driven->position(), parked), 5.0f);
  EXPECT_GT(driven->position().z, parked.z) << "the start point faces +z";
}

}  // namespace
}  // namespace rr::scenario

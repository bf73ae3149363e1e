// The AI drivers' per-level settings: read from data with clear errors, applied to the rivals of
// the level being played, gentler on the first level than on the last.
#include "scenes/ai_level_tuning.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/data/data_fault.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/ai_driver.hpp"
#include "scenario/scenario_runner.hpp"
#include "scenes/scene_catalog.hpp"

namespace rr {
namespace ai_level_tuning_test {

// Runs the game at both ends of the table and compares each live driver with the row for its
// level, then checks the order of the rows among themselves. A value that loads correctly but
// never reaches the drivers fails in the first part.
TEST(AiLevelTuning, the_shipped_table_has_every_level_and_the_rivals_drive_by_it) {
  auto table = load_ai_level_tuning(data_dir() + "/match/ai_levels.json");
  // Ten rows are the minimum because rows 0 and 9 are indexed below without a further check.
  ASSERT_GE(table.size(), 10u);
  for (int level : {0, 9}) {
    std::ostringstream out, err;
    scenario::ScenarioRunner runner(scenario::scenario_game_setup, out, err);
    // The level is written before the scene loads, so the scene is built for that level.
    ASSERT_EQ(runner.run_text(
                  "pref int Level " + std::to_string(level) + "\nload GamePlay_687\nframes 2\n",
                  "tuning"),
              scenario::kPassed)
        << err.str();
    const AiLevelTuning& t = table[static_cast<size_t>(level)];
    int seen = 0;
    for (AiDriver* d : runner.engine()->find_objects_of_type<AiDriver>()) {
      ++seen;
      EXPECT_FLOAT_EQ(d->back_off_seconds, t.back_off_seconds);
      // The car's own top speed is not known here, so this is only an upper bound: a share of 0.5
      // allows at most 20.
      EXPECT_LE(d->top_speed, 40 * t.speed) << "the level's share of the car's top speed";
      // A level with no positive reaction time leaves the driver thinking every 0.1 seconds.
      EXPECT_FLOAT_EQ(d->think_interval, t.reaction_seconds > 0 ? t.reaction_seconds : 0.1f);
      EXPECT_FLOAT_EQ(d->brawl, t.brawl);
    }
    // Without this, a scene with no drivers would pass with nothing compared.
    EXPECT_GT(seen, 0);
  }
  // The first level teaches: its rival is the gentlest and backs off the longest after a hit.
  for (size_t level = 1; level < table.size(); ++level) {
    // Aggression and back-off must differ strictly from every later level, while speed may be
    // equal.
    EXPECT_LT(table[0].aggression, table[level].aggression) << level;
    EXPECT_LE(table[0].speed, table[level].speed) << level;
    EXPECT_GT(table[0].back_off_seconds, table[level].back_off_seconds) << level;
  }
}

TEST(AiLevelTuning, a_bad_table_names_its_file_and_field) {
  struct Case {
    const char* json;
    const char* field;
  };
  // The first row is one level long and fails on the count; the others have ten levels with a
  // single bad value, so the named field can only come from that value. A reaction time of 0 is
  // refused when written out, although leaving the field out is accepted.
  const Case cases[] = {
      {R"({"levels": [{"speed": 1}]})", "levels"},
      {R"({"levels": [{}, {}, {}, {}, {}, {}, {}, {}, {}, {"speed": -3}]})", "speed"},
      {R"({"levels": [{}, {}, {}, {}, {"aggression": "hard"}, {}, {}, {}, {}, {}]})", "aggression"},
      {R"({"levels": [{}, {"reaction_seconds": 0}, {}, {}, {}, {}, {}, {}, {}, {}]})",
       "reaction_seconds"},
      {R"({"levels": [{}, {}, {}, {"reaction_seconds": "slow"}, {}, {}, {}, {}, {}, {}]})",
       "reaction_seconds"},
      {R"({"levels": [{}, {}, {}, {}, {}, {}, {}, {"brawl": -0.5}, {}, {}]})", "brawl"},
      {R"({"levels": [{}, {}, {}, {}, {}, {}, {}, {}, {"brawl": 1.2}, {}]})", "brawl"},
  };
  auto dir =
      std::filesystem::temp_directory_path() / ("rr_ai_levels_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const Case& c : cases) {
    auto file = (dir / "ai_levels.json").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // loader reads it.
    std::ofstream(file) << c.json;
    try {
      load_ai_level_tuning(file);
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const DataError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("ai_levels.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.field), std::string::npos) << what;
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(AiLevelTuning, a_tuned_rival_keeps_its_car_and_takes_the_levels_shares) {
  CarSpec car;
  car.settings.ai_aggression = 0.8f;
  car.settings.ai_top_speed = 20;
  // The three numbers are the shares of aggression and speed, then the back-off in seconds: 0.8 *
  // 0.5 gives 0.4, 20 * 0.25 gives 5, and 3 is taken as it is.
  CarSpec t = tuned_rival(car, {0.5f, 0.25f, 3});
  EXPECT_FLOAT_EQ(t.settings.ai_aggression, 0.4f);
  EXPECT_FLOAT_EQ(t.settings.ai_top_speed, 5);
  EXPECT_FLOAT_EQ(t.settings.ai_back_off_seconds, 3);
  // 0.8 * 2 would be 1.6, which is cut to 1.
  EXPECT_FLOAT_EQ(tuned_rival(car, {2, 1, -1}).settings.ai_aggression, 1) << "capped at 1";
  AiLevelTuning crowd;
  crowd.reaction_seconds = 0.4f;
  crowd.brawl = 0.5f;
  CarSpec c = tuned_rival(car, crowd);
  EXPECT_FLOAT_EQ(c.settings.ai_reaction_seconds, 0.4f);
  EXPECT_FLOAT_EQ(c.settings.ai_brawl, 0.5f);
  car.settings.ai_reaction_seconds = 0.2f;
  EXPECT_FLOAT_EQ(tuned_rival(car, {}).settings.ai_reaction_seconds, 0.2f)
      << "no reaction of the level's own: the car's";
  EXPECT_EQ(t.name, car.name);
}

}  // namespace ai_level_tuning_test
}  // namespace rr

/*
 * Checks the mission table loader against the shipped data file and against small JSON texts
 * written to temporary files. Good input must give ten missions with defaults filled in; bad input
 * must throw a DataError whose faults carry the file and the field. The error cases share one test
 * body and differ only in the text and the expected field.
 */
#include "match/mission_table.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/data/data_fault.hpp"
#include "scenes/scene_catalog.hpp"
#include "support/temp_file.hpp"

namespace rr {
namespace {

using testing::TempFile;

// Repeats one mission ten times, because the loader rejects a list of nine. With the count right,
// a fault in the result can come only from the mission text itself.
std::string ten(const std::string& mission) {
  std::string list;
  for (int i = 0; i < 10; ++i) list += (i ? "," : "") + mission;
  return "{\"missions\": [" + list + "]}";
}

TEST(MissionTable, ShippedMissionsRampFromEasyToHard) {
  auto missions = load_mission_table(data_dir() + "/match/missions.json");
  ASSERT_EQ(missions.size(), 10u);
  // Neighbours may be equal, so a plateau between levels passes. The strict comparison of first
  // and last below rules out a table where Enemy never rises.
  for (size_t i = 1; i < missions.size(); ++i) {
    EXPECT_GE(missions[i].Enemy, missions[i - 1].Enemy) << "level " << i;
    EXPECT_GE(missions[i].chasepoint, missions[i - 1].chasepoint) << "level " << i;
    EXPECT_LE(missions[i].matchtime, missions[i - 1].matchtime) << "level " << i;
  }
  EXPECT_LT(missions.front().Enemy, missions.back().Enemy);
  EXPECT_GT(missions.front().Enemy, 0) << "every level has rivals to fight";
}

TEST(MissionTable, MissingFieldsTakeDefaults) {
  TempFile f(ten("{\"Enemy\": 2}"));
  auto missions = load_mission_table(f.path());
  // Index 9 is the last entry, so the defaults are shown to reach the end of the list and not just
  // its first mission.
  EXPECT_EQ(missions[9].Enemy, 2);
  EXPECT_EQ(missions[9].chasepoint, 0);
  EXPECT_EQ(missions[9].matchtime, 90.0f);
}

struct BadFile {
  const char* name;
  std::string contents;
  std::string field;
};

class MissionTableErrors : public ::testing::TestWithParam<BadFile> {};

TEST_P(MissionTableErrors, NameTheFileAndTheField) {
  TempFile f(GetParam().contents);
  try {
    load_mission_table(f.path());
    FAIL() << "expected a configuration error";
  } catch (const DataError& e) {
    ASSERT_FALSE(e.faults().empty());
    for (const DataFault& fault : e.faults()) EXPECT_EQ(fault.file, f.path());
    // All ten copies from ten() carry the same mistake, so the first fault must name index 0.
    EXPECT_EQ(e.faults()[0].field, GetParam().field);
    // rfind with start position 0 can match only at the beginning, which makes this a prefix test:
    // the wording after "expected " is left free.
    EXPECT_EQ(std::string(e.what()).rfind(f.path() + ": " + GetParam().field + ": expected ", 0),
              0u)
        << e.what();
  }
}

// For text that does not parse there is no field to name, so the position takes its place. The
// Syntax text is 14 characters long and breaks off after its opening bracket, hence column 14.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissionTableErrors,
    ::testing::Values(
        BadFile{"NoList", "{}", "missions"},
        BadFile{"NineLevels", "{\"missions\": [{},{},{},{},{},{},{},{},{}]}", "missions"},
        BadFile{"EnemyNotANumber", ten("{\"Enemy\": \"four\"}"), "missions[0].Enemy"},
        BadFile{"NegativeTarget", ten("{\"chasepoint\": -1}"), "missions[0].chasepoint"},
        BadFile{"NoTime", ten("{\"matchtime\": 0}"), "missions[0].matchtime"},
        BadFile{"NotAnObject", ten("3"), "missions[0]"},
        BadFile{"Syntax", "{\"missions\": [", "line 1, column 14"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MissionTable, UnreadableFileIsAConfigurationError) {
  EXPECT_THROW(load_mission_table("/nonexistent/missions.json"), DataError);
}

}  // namespace
}  // namespace rr

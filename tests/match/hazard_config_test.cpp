/*
 * Checks that the hazard settings load from JSON, that fields left out take their defaults, and
 * that a bad value is reported with its file and field. The broken cases all begin from the same
 * valid document and change one value, so exactly one fault is expected from each. Documents are
 * written to temporary files because the loader takes a path.
 */
#include "match/hazard_config.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/data/data_fault.hpp"
#include "scenes/scene_catalog.hpp"
#include "support/one_fault.hpp"
#include "support/temp_file.hpp"

namespace rr {
namespace {

TEST(HazardConfig, TheShippedFileLoads) {
  HazardConfig c = load_hazard_config(data_dir() + "/match/hazards.json");
  ASSERT_EQ(c.pickups.size(), 2u);
  EXPECT_EQ(c.pickups[0].tag, "Health");
  EXPECT_EQ(c.pickups[1].tag, "Missile");
  EXPECT_FALSE(c.player_launchers.empty());
  for (const LauncherSetup& l : c.player_launchers) EXPECT_GT(l.reload_time, 0);
}

// A valid document, then one field broken per case.
nlohmann::json valid() {
  // Kept close to the minimum: the empty weapon_pickup and train objects rely wholly on defaults,
  // and the second pickup sets a rotation type so that a given value can be told from a default
  // one.
  return nlohmann::json::parse(R"({
    "pickups": [ { "tag": "Health" }, { "tag": "Missile", "rotation_type": "SelfAxis" } ],
    "weapon_pickup": {},
    "train": {},
    "player_launchers": [ { "name": "Pod", "ammo": 3 } ]
  })");
}

TEST(HazardConfig, DefaultsFillWhatTheFileLeavesOut) {
  testing::TempFile file(valid().dump(), "hazards");
  HazardConfig c = load_hazard_config(file.path());
  EXPECT_EQ(c.pickups[1].rotation_type, RotationType::SelfAxis);
  EXPECT_EQ(c.pickups[0].rotation_type, RotationType::WorldAxis);
  EXPECT_EQ(c.player_launchers[0].ammo, 3);
  // Compared with a default-built struct rather than a number, so the test stays right when a
  // default is changed.
  EXPECT_EQ(c.player_launchers[0].fire_interval, LauncherSetup{}.fire_interval);
  EXPECT_EQ(c.train.horn_clip, TrainSetup{}.horn_clip);
}

struct BrokenCase {
  const char* pointer;  // JSON pointer of the field changed
  const char* value;    // its new JSON value
  const char* field;    // the field the error must name
};

class HazardConfigBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(HazardConfigBroken, NamesTheFileAndTheField) {
  nlohmann::json doc = valid();
  // Indexing by pointer creates a member that is not there yet, which is needed because fields
  // such as trigger_size are left out of the valid document.
  doc[nlohmann::json::json_pointer(GetParam().pointer)] = nlohmann::json::parse(GetParam().value);
  testing::TempFile file(doc.dump(), "hazards");
  EXPECT_TRUE(testing::one_fault_at(testing::faults_of([&] { load_hazard_config(file.path()); }),
                                    file.path(), GetParam().field))
      << GetParam().pointer;
}

// A fault inside a list entry is named with its index, as in pickups[0].tag, while a fault of the
// list itself, such as a lone Health pickup or no launchers, is named by the list alone. A reload
// time of 0 is rejected, and so is a size with a zero or with only two numbers.
INSTANTIATE_TEST_SUITE_P(
    Fields, HazardConfigBroken,
    ::testing::Values(
        BrokenCase{"/pickups/0/tag", R"("Coin")", "pickups[0].tag"},
        BrokenCase{"/pickups/1/rotation_type", R"("Sideways")", "pickups[1].rotation_type"},
        BrokenCase{"/pickups/0/trigger_size", "[3, 0, 3]", "pickups[0].trigger_size"},
        BrokenCase{"/pickups/0/scale_max", "0.1", "pickups[0].scale_max"},
        BrokenCase{"/pickups", R"([{"tag": "Health"}])", "pickups"},
        BrokenCase{"/player_launchers", "[]", "player_launchers"},
        BrokenCase{"/player_launchers/0/reload_time", "0", "player_launchers[0].reload_time"},
        BrokenCase{"/train/collider_size", "[3, 4]", "train.collider_size"}));

}  // namespace
}  // namespace rr

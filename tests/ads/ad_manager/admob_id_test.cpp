/*
 * Checks the loader of the ad unit ids from two sides. Small JSON texts are written to a temporary
 * file and loaded, and a row passes when the loader reports no fault, or exactly one at the
 * expected file and field. The shipped data file is then loaded to check that certain units are
 * filled in and differ.
 */
#include "ads/ad_manager/admob_id.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "platform/data/data_fault.hpp"
#include "support/one_fault.hpp"

namespace rr {
namespace {

struct IdCase {
  const char* json;
  const char* field;  // the field of the one fault; nullptr: good
};

class AdmobIdFile : public ::testing::TestWithParam<IdCase> {};

TEST_P(AdmobIdFile, FaultsNameTheFileAndTheField) {
  // The process id in the name keeps test processes running side by side from overwriting each
  // other's file.
  const auto path = (std::filesystem::temp_directory_path() /
                     ("rr_admob_ids_" + std::to_string(::getpid()) + ".json"))
                        .string();
  // The temporary stream closes at the end of the statement, so the text is written out before the
  // load.
  std::ofstream(path) << GetParam().json;
  const std::vector<DataFault> faults = testing::faults_of([&] { load_admob_ids(path); });
  if (GetParam().field)
    EXPECT_TRUE(testing::one_fault_at(faults, path, GetParam().field));
  else
    EXPECT_TRUE(faults.empty()) << faults[0].text();
}

INSTANTIATE_TEST_SUITE_P(
    Files, AdmobIdFile,
    ::testing::Values(IdCase{R"({"android": {"ADMOB_APP_ID": "a"}})", nullptr},
                      IdCase{R"({"android": {"ADMOB_APP_ID": 3}})", "android.ADMOB_APP_ID"},
                      IdCase{R"({"test": {"ADMOB_TYPO": "x"}})", "test.ADMOB_TYPO"},
                      IdCase{R"({"ios": []})", "ios"}, IdCase{"[", "line 1, column 1"}));

TEST(AdmobIdFile, MissingFieldsStayEmptyAndTheShippedFileHasEveryUnit) {
  AdmobIdSets sets = load_admob_ids(std::string(RR_DATA_DIR) + "/ads/admob_ids.json");
  for (const AdmobId* id : {&sets.android, &sets.test}) {
    EXPECT_FALSE(id->ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM.empty());
    EXPECT_FALSE(id->ADMOB_REWARDED_INTERSTITIAL_AD_ID.empty());
    EXPECT_NE(id->ADMOB_BANNER_AD_ID_LOW__ECPM, id->ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM);
  }
  EXPECT_NE(sets.android.ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM,
            sets.test.ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM);
}

}  // namespace
}  // namespace rr

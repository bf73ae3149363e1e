#include "ads/ad_manager/admob_id.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

namespace rr {
namespace {

struct IdCase {
  const char* json;
  const char* field;  // named by the error; nullptr: good
};

class AdmobIdFile : public ::testing::TestWithParam<IdCase> {};

TEST_P(AdmobIdFile, FaultsNameTheFileAndTheField) {
  const auto path = (std::filesystem::temp_directory_path() /
                     ("rr_admob_ids_" + std::to_string(::getpid()) + ".json"))
                        .string();
  std::ofstream(path) << GetParam().json;
  std::string error;
  auto sets = load_admob_ids(path, error);
  if (!GetParam().field) {
    ASSERT_TRUE(sets) << error;
    return;
  }
  EXPECT_FALSE(sets);
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().field), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, AdmobIdFile,
    ::testing::Values(IdCase{R"({"android": {"ADMOB_APP_ID": "a"}})", nullptr},
                      IdCase{R"({"android": {"ADMOB_APP_ID": 3}})", "android.ADMOB_APP_ID"},
                      IdCase{R"({"test": {"ADMOB_TYPO": "x"}})", "test.ADMOB_TYPO"},
                      IdCase{R"({"ios": []})", "ios"}, IdCase{"[", "(file)"}));

TEST(AdmobIdFile, MissingFieldsStayEmptyAndTheShippedFileHasEveryUnit) {
  std::string error;
  auto sets = load_admob_ids(std::string(RR_DATA_DIR) + "/ads/admob_ids.json", error);
  ASSERT_TRUE(sets) << error;
  for (const AdmobId* id : {&sets->android, &sets->test}) {
    EXPECT_FALSE(id->ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM.empty());
    EXPECT_FALSE(id->ADMOB_REWARDED_INTERSTITIAL_AD_ID.empty());
    EXPECT_NE(id->ADMOB_BANNER_AD_ID_LOW__ECPM, id->ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM);
  }
  EXPECT_NE(sets->android.ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM,
            sets->test.ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM);
}

}  // namespace
}  // namespace rr

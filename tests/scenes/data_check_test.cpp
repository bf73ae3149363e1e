// The start-up check of the data folder: it reads every data file the game has, and reports
// every fault of every file in one go.
#include "scenes/data_check.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "scenes/scene_catalog.hpp"
#include "support/temp_dir.hpp"

namespace rr {
namespace {

namespace fs = std::filesystem;

// Checks both directions: the shipped files raise no fault, and each .json file found on disk is
// in the list of files read. A new data file that the check does not read fails here by name.
TEST(DataCheck, TheShippedDataHasNoFaultAndEveryFileIsRead) {
  DataCheck check = check_game_data(data_dir());
  for (const DataFault& f : check.faults) ADD_FAILURE() << f.text();
  for (const auto& entry : fs::recursive_directory_iterator(data_dir())) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    // The path is made relative with forward slashes, the form in which the check lists its files.
    std::string file = fs::relative(entry.path(), data_dir()).generic_string();
    EXPECT_NE(std::find(check.files.begin(), check.files.end(), file), check.files.end())
        << file << " is not checked at start-up";
  }
}

// Each row replaces one file of a copy of the shipped data.
struct Broken {
  // Path relative to the data folder, used both to overwrite the file and to find it in the copy.
  const char* file;
  // The whole new content of the file, not a patch to it.
  const char* text;
  const char* line;  // the fault's line, after "<data folder>/"
};

TEST(DataCheck, EveryFaultOfEveryFileIsReportedAtOnce) {
  // The rows cover a value of the wrong type, broken JSON, an unknown field and a refused address.
  // The last row holds a second fault, a typing_delay of 3, which is looked for separately below.
  const Broken broken[] = {
      {"match/missions.json",
       R"({"missions": [{}, {}, {}, {}, {}, {}, {}, {}, {}, {"Enemy": "x"}]})",
       R"(match/missions.json: missions[9].Enemy: expected a whole number from 0 to 64, found "x")"},
      {"flow/garage.json", "{\"cars\": [\n  {\"name\": \"A\"\n]}",
       "flow/garage.json: line 3, column 1: expected valid JSON, found syntax error while parsing "
       "object - unexpected ']'; expected '}'"},
      {"ads/admob_ids.json", R"({"test": {"ADMOB_TYPO": "x"}})",
       "ads/admob_ids.json: test.ADMOB_TYPO: expected a field of an ad unit set (ADMOB_APP_ID, "
       "...), found an unknown field"},
      {"hud/game_over.json", R"({"store_page_url": "ftp://x", "typing_delay": 3})",
       R"(hud/game_over.json: store_page_url: expected an http or https address, or "" for none, found "ftp://x")"},
  };
  testing::TempDir dir;
  // The rest of the folder stays as shipped, so every fault reported comes from the replaced
  // files.
  fs::copy(data_dir(), dir.path(), fs::copy_options::recursive);
  for (const Broken& b : broken) std::ofstream(dir.path() / b.file) << b.text;

  DataCheck check = check_game_data(dir.path().string());
  std::vector<std::string> lines;
  for (const DataFault& f : check.faults) lines.push_back(f.text());
  const std::string at = dir.path().string() + "/";
  for (const Broken& b : broken)
    EXPECT_NE(std::find(lines.begin(), lines.end(), at + b.line), lines.end())
        << "missing: " << b.line;
  // Proves that reading goes on after the first fault within one file, not just from file to file.
  const std::string second =
      at + "hud/game_over.json: typing_delay: expected a number from 0 to 1, found 3";
  EXPECT_NE(std::find(lines.begin(), lines.end(), second), lines.end()) << "the second fault";
  // One fault for each of the four rows plus the second one in game_over.json makes five; an exact
  // count also rules out follow-on faults.
  EXPECT_EQ(lines.size(), 5u);
}

}  // namespace
}  // namespace rr

/*
 * Checks the loaders of the garage, links, policy and menu files, first on the shipped data and
 * then on small JSON texts written to a temporary file. A loader either returns its filled
 * structure or throws a DataError that carries a list of faults, and the fixture turns that list
 * into field names to compare. Most tests therefore pin which fields are refused, and how many,
 * rather than the wording of the message.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "flow/config/links.hpp"
#include "flow/config/policy_text.hpp"
#include "flow/garage/garage_config.hpp"
#include "flow/menu/menu_layout.hpp"
#include "platform/data/data_fault.hpp"
#include "scenes/scene_catalog.hpp"
#include "support/one_fault.hpp"

namespace rr::flow {
namespace {

// Gives each test one scratch file: write() fills it, faults() runs a loader on it and TearDown
// removes it. Removing a file that was not written is no error, so tests that only read shipped
// data need no special case.
class ConfigTest : public ::testing::Test {
 protected:
  std::string write(const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // loader opens it. A second write replaces the first.
    std::ofstream(path) << text;
    return path.string();
  }
  void TearDown() override { std::filesystem::remove(path); }
  // The fields a refused file's faults name; empty when the file was accepted. Every fault must
  // name this test's file.
  template <class Load>
  std::vector<std::string> faults(Load&& load) {
    // Only DataError is caught; another exception escapes and fails the test. The names keep the
    // order in which the loader reported them, which the exact comparisons rely on.
    std::vector<std::string> fields;
    try {
      load();
    } catch (const DataError& e) {
      for (const DataFault& f : e.faults()) {
        EXPECT_EQ(f.file, path.string()) << f.text();
        fields.push_back(f.field);
      }
    }
    return fields;
  }
  static bool has(const std::vector<std::string>& fields, const std::string& field) {
    return std::find(fields.begin(), fields.end(), field) != fields.end();
  }
  // The process id in the name keeps test processes that run side by side from overwriting each
  // other's file.
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("rr_flow_config_" + std::to_string(getpid()) + ".json");
};

TEST_F(ConfigTest, TheShippedFilesLoadWithoutFaults) {
  GarageConfig garage = load_garage_config(data_dir() + "/" + kGarageFile);
  Links links = load_links(data_dir() + "/" + kLinksFile);
  MenuLayout menu = load_menu_layout(data_dir() + "/" + kMenuFile, menu_element_ids());
  EXPECT_EQ(garage.cars.size(), 6u);
  EXPECT_EQ(garage.cars[0].price, 0);
  EXPECT_EQ(garage.level_list.levels, 10);
  // No address of a page that does not exist ships: each is a real https page or none at all.
  for (const std::string& url :
       {links.PrivacyPolicyUrl, links.StorePageUrl, links.DeveloperPageUrl}) {
    // Searching backwards from position 0 can only match at the start, so this is a test for the
    // prefix.
    EXPECT_TRUE(url.empty() || url.rfind("https://", 0) == 0) << url;
    EXPECT_EQ(url.find("example"), std::string::npos) << url;
  }
  EXPECT_EQ(menu.elements.size(), menu_element_ids().size());
  // The same rule the loader enforces: the left list may not be shorter than the right one.
  EXPECT_GE(menu.objects_Left.size(), menu.objects_Right.size());
}

// The garage's index is the car the match spawns, so the garage must show that same car.
TEST_F(ConfigTest, TheGarageListsTheMatchsPlayerCarsInTheirOrder) {
  GarageConfig garage = load_garage_config(data_dir() + "/" + kGarageFile);
  // Parsed directly as JSON, so only the names and their order are compared and the match's own
  // loader plays no part.
  std::ifstream in(data_dir() + "/match/cars.json");
  ASSERT_TRUE(in);
  auto cars = nlohmann::json::parse(in).at("player_cars");
  ASSERT_EQ(garage.cars.size(), cars.size());
  for (size_t i = 0; i < cars.size(); ++i) EXPECT_EQ(garage.cars[i].name, cars[i].at("name")) << i;
}

TEST_F(ConfigTest, AFaultyGarageIsRefusedNamingTheField) {
  struct Case {
    const char* json;
    const char* field;
  };
  // Each text holds a single fault. Several cars have no price and draw no fault for it, so that
  // field may be left out, while a name may not; a field the loader does not know, such as
  // "speed", is refused rather than ignored.
  const Case cases[] = {
      {R"({"cars": []})", "cars"},
      {R"({"cars": [{"name": "A", "price": -5}]})", "cars[0].price"},
      {R"({"cars": [{"name": "A", "price": "cheap"}]})", "cars[0].price"},
      {R"({"cars": [{"name": "A"}, {"price": 10}]})", "cars[1].name"},
      {R"({"cars": [{"name": "A", "speed": 140}]})", "cars[0].speed"},
      {R"({"cars": [{"name": "A", "color": [1, 2]}]})", "cars[0].color"},
      {R"({"cars": [{"name": "A"}], "level_list": {"levels": 12}})", "level_list.levels"},
      {R"({"cars": [{"name": "A"}], "level_list": {"Delay": -1}})", "level_list.Delay"},
      {R"({"cars": [{"name": "A"}], "level_list": {"firsHalfLevel": 10}})",
       "level_list.firsHalfLevel"},
      {R"({"cars": [{"name": "A"}], "level_list": 3})", "level_list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    write(c.json);
    // Comparing the whole list catches three failures at once: a faulty file that is accepted
    // gives an empty list, a wrong path gives another name, and a follow-on fault gives a second
    // entry.
    EXPECT_EQ(faults([&] { load_garage_config(path.string()); }),
              std::vector<std::string>{c.field});
  }
}

TEST_F(ConfigTest, MoreThanTenCarsIsAFault) {
  std::string json = R"({"cars": [)";
  // Builds twelve valid cars, C0 to C11, with a comma before all but the first. The count is then
  // the only thing wrong, and it is reported once on the list, not once for each extra car.
  for (int i = 0; i < 12; ++i)
    json += (i ? "," : "") + std::string(R"({"name": "C)") + std::to_string(i) + R"("})";
  json += "]}";
  write(json);
  EXPECT_EQ(faults([&] { load_garage_config(path.string()); }), std::vector<std::string>{"cars"});
}

TEST_F(ConfigTest, AMissingOrBrokenFileIsOneFault) {
  // The fixture's faults() expects its own scratch path in each fault, so this other path goes
  // through the shared helpers instead.
  EXPECT_TRUE(testing::one_fault_at(
      testing::faults_of([] { load_garage_config("/nonexistent/garage.json"); }),
      "/nonexistent/garage.json", "(file)"));
  // The text breaks off after its tenth character, the opening bracket. For a syntax error the
  // position stands in place of a field name.
  write("{\"cars\": [");
  EXPECT_EQ(faults([&] { load_garage_config(path.string()); }),
            std::vector<std::string>{"line 1, column 10"});
}

TEST_F(ConfigTest, AnAddressThatIsNotAWebPageIsAFault) {
  write(R"({"PrivacyPolicyUrl": "file:///etc/passwd",
            "StorePageUrl": "https://example.org/app",
            "DeveloperPageUrl": 12})");
  // The loader goes on after the first fault: the wrong scheme and the wrong type are both
  // reported, in file order, and the https address between them is accepted.
  EXPECT_EQ(faults([&] { load_links(path.string()); }),
            (std::vector<std::string>{"PrivacyPolicyUrl", "DeveloperPageUrl"}));
}

// A page the game does not have is "" or no field at all: no fault, and no address.
TEST_F(ConfigTest, AnEmptyOrMissingAddressIsAPageTheGameHasNot) {
  write(R"({"PrivacyPolicyUrl": "", "StorePageUrl": "https://example.org/app"})");
  Links links = load_links(path.string());
  EXPECT_EQ(links.PrivacyPolicyUrl, "");
  EXPECT_EQ(links.StorePageUrl, "https://example.org/app");
  EXPECT_EQ(links.DeveloperPageUrl, "");
}

TEST_F(ConfigTest, ThePolicyNeedsATitleAndParagraphsOfText) {
  write(R"({"title": "Policy", "paragraphs": ["One.", "Two."]})");
  PolicyText policy = load_policy_text(path.string());
  EXPECT_EQ(policy.title, "Policy");
  EXPECT_EQ(policy.paragraphs, (std::vector<std::string>{"One.", "Two."}));
  // A missing title does not stop the check of the paragraphs. The empty string and the number are
  // each named by their index, and the good first entry is not.
  write(R"({"paragraphs": ["One.", "", 3]})");
  EXPECT_EQ(faults([&] { load_policy_text(path.string()); }),
            (std::vector<std::string>{"title", "paragraphs[1]", "paragraphs[2]"}));
  // An empty list has no entry to point at, so the fault names the list itself.
  write(R"({"title": "Policy", "paragraphs": []})");
  EXPECT_EQ(faults([&] { load_policy_text(path.string()); }),
            (std::vector<std::string>{"paragraphs"}));
}

TEST_F(ConfigTest, AShortLeftListIsAConfigurationErrorOfTheMenuLayout) {
  // All three ids are known and laid out, which leaves the lengths as the only fault: two on the
  // right against one on the left.
  write(R"({"elements": [{"id": "A"}, {"id": "B"}, {"id": "C"}],
            "objects_Right": ["A", "B"], "objects_Left": ["C"]})");
  EXPECT_EQ(faults([&] {
              load_menu_layout(path.string(), {"A", "B", "C"});
            }),
            std::vector<std::string>{"objects_Left"});
}

TEST_F(ConfigTest, MenuIdsMustBeKnownAndLaidOut) {
  // Four separate mistakes: "Z" is not a known id, "B" is known but has no element, the header
  // refers to that missing "B", and the slider is a bare number.
  write(R"({"elements": [{"id": "A"}, {"id": "Z"}],
            "headerObjects": ["B"], "sliders": {"sound": 3}})");
  auto fields = faults([&] { load_menu_layout(path.string(), {"A", "B"}); });
  EXPECT_TRUE(has(fields, "elements[1].id"));
  EXPECT_TRUE(has(fields, "elements"));  // "B" has no entry
  EXPECT_TRUE(has(fields, "headerObjects[0]"));
  EXPECT_TRUE(has(fields, "sliders.sound"));
  // The order is left open here, so has() looks for each name and the count rules out a fifth
  // fault.
  EXPECT_EQ(fields.size(), 4u);
}

TEST(MenuLayout, AnElementTheFileLeavesOutIsPlacedAtTheCentre) {
  MenuLayout layout;
  // Asking for an id with no entry returns usable defaults: its own id as the label and the middle
  // of the screen as the anchor.
  EXPECT_EQ(layout.element("B").label, "B");
  EXPECT_EQ(layout.element("B").anchor, (Vec2{0.5f, 0.5f}));
}

}  // namespace
}  // namespace rr::flow

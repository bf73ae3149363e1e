#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "flow/config/links.hpp"
#include "flow/garage/garage_config.hpp"
#include "flow/menu/menu_layout.hpp"
#include "scenes/scene_catalog.hpp"

namespace rr::flow {
namespace {

class ConfigTest : public ::testing::Test {
 protected:
  std::string write(const std::string& text) {
    std::ofstream(path) << text;
    return path.string();
  }
  void TearDown() override { std::filesystem::remove(path); }
  bool reported(const std::string& field) const {
    for (const auto& line : errors.lines())
      if (line.find(path.string()) != std::string::npos &&
          line.find(": " + field + ": ") != std::string::npos)
        return true;
    return false;
  }
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("rr_flow_config_" + std::to_string(getpid()) + ".json");
  ConfigErrors errors;
};

TEST_F(ConfigTest, TheShippedFilesLoadWithoutFaults) {
  GarageConfig garage = load_garage_config(data_dir() + "/" + kGarageFile, errors);
  Links links = load_links(data_dir() + "/" + kLinksFile, errors);
  MenuLayout menu = load_menu_layout(data_dir() + "/" + kMenuFile,
                                     {"Title", "Gift", "Play", "Modes", "Settings", "Shop",
                                      "MoreApps", "RateUs", "Privacy", "Exit"},
                                     errors);
  EXPECT_TRUE(errors.empty()) << errors.lines().front();
  EXPECT_EQ(garage.cars.size(), 6u);
  EXPECT_EQ(garage.cars[0].price, 0);
  EXPECT_EQ(garage.level_list.levels, 10);
  EXPECT_FALSE(links.StorePageUrl.empty());
  EXPECT_GE(menu.objects_Left.size(), menu.objects_Right.size());
}

// The garage's index is the car the match spawns, so the garage must show that same car.
TEST_F(ConfigTest, TheGarageListsTheMatchsPlayerCarsInTheirOrder) {
  GarageConfig garage = load_garage_config(data_dir() + "/" + kGarageFile, errors);
  std::ifstream in(data_dir() + "/match/cars.json");
  ASSERT_TRUE(in);
  auto cars = nlohmann::json::parse(in).at("player_cars");
  ASSERT_EQ(garage.cars.size(), cars.size());
  for (size_t i = 0; i < cars.size(); ++i) EXPECT_EQ(garage.cars[i].name, cars[i].at("name")) << i;
}

TEST_F(ConfigTest, GarageFaultsNameTheFieldAndKeepTheDefault) {
  struct Case {
    const char* json;
    const char* field;
  };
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    errors = ConfigErrors{};
    GarageConfig config = load_garage_config(write(c.json), errors);
    EXPECT_TRUE(reported(c.field)) << (errors.empty() ? "no fault" : errors.lines().front());
    for (const auto& car : config.cars) {
      EXPECT_GE(car.price, 0);
      EXPECT_LE(car.speed, 100);
      EXPECT_FALSE(car.name.empty());
    }
    EXPECT_LE(config.level_list.levels, 10);
    EXPECT_GE(config.level_list.Delay, 0);
  }
}

TEST_F(ConfigTest, MoreThanTenCarsKeepsTheFirstTen) {
  std::string json = R"({"cars": [)";
  for (int i = 0; i < 12; ++i)
    json += (i ? "," : "") + std::string(R"({"name": "C)") + std::to_string(i) + R"("})";
  json += "]}";
  GarageConfig config = load_garage_config(write(json), errors);
  EXPECT_EQ(config.cars.size(), 10u);
  EXPECT_EQ(config.cars.back().name, "C9");
  EXPECT_TRUE(reported("cars"));
}

TEST_F(ConfigTest, AMissingOrBrokenFileIsReportedAndYieldsAnEmptyGarage) {
  GarageConfig missing = load_garage_config("/nonexistent/garage.json", errors);
  EXPECT_TRUE(missing.cars.empty());
  ASSERT_EQ(errors.lines().size(), 1u);
  EXPECT_NE(errors.lines()[0].find("/nonexistent/garage.json"), std::string::npos);
  errors = ConfigErrors{};
  GarageConfig broken = load_garage_config(write("{\"cars\": ["), errors);
  EXPECT_TRUE(broken.cars.empty());
  EXPECT_TRUE(reported("(file)"));
}

TEST_F(ConfigTest, AnAddressThatIsNotAWebPageIsLeftEmpty) {
  Links links = load_links(write(R"({"PrivacyPolicyUrl": "file:///etc/passwd",
                                     "StorePageUrl": "https://store.example/app",
                                     "DeveloperPageUrl": 12})"),
                           errors);
  EXPECT_TRUE(links.PrivacyPolicyUrl.empty());
  EXPECT_EQ(links.StorePageUrl, "https://store.example/app");
  EXPECT_TRUE(links.DeveloperPageUrl.empty());
  EXPECT_TRUE(reported("PrivacyPolicyUrl"));
  EXPECT_TRUE(reported("DeveloperPageUrl"));
  EXPECT_EQ(errors.lines().size(), 2u);
}

TEST_F(ConfigTest, AShortLeftListIsAConfigurationErrorOfTheMenuLayout) {
  MenuLayout layout = load_menu_layout(write(R"({
      "elements": [{"id": "A"}, {"id": "B"}, {"id": "C"}],
      "objects_Right": ["A", "B"], "objects_Left": ["C"]})"),
                                       {"A", "B", "C"}, errors);
  EXPECT_TRUE(reported("objects_Left"));
  EXPECT_EQ(layout.objects_Right.size(), 2u);
  EXPECT_EQ(layout.objects_Left.size(), 1u);
}

TEST_F(ConfigTest, MenuIdsMustBeKnownAndLaidOut) {
  MenuLayout layout = load_menu_layout(write(R"({
      "elements": [{"id": "A"}, {"id": "Z"}],
      "headerObjects": ["B"], "sliders": {"sound": 3}})"),
                                       {"A", "B"}, errors);
  EXPECT_TRUE(reported("elements[1].id"));
  EXPECT_TRUE(reported("elements"));  // "B" has no entry
  EXPECT_TRUE(reported("headerObjects[0]"));
  EXPECT_TRUE(reported("sliders.sound"));
  EXPECT_TRUE(layout.headerObjects.empty());
  EXPECT_FLOAT_EQ(layout.sound_slider, 1.0f);
  EXPECT_EQ(layout.element("B").label, "B");
}

}  // namespace
}  // namespace rr::flow

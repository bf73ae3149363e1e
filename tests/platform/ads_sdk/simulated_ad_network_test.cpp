/*
 * Checks a simulated ad network both as a reader of JSON settings and as a running service whose
 * answers arrive while engine frames advance. The settings cases write a small file and compare
 * the fault raised for it. The other cases install a network in an Engine, attach handlers to an
 * ad before calling Load, then step frames by hand, so each delay can be counted in frames of 1/60
 * second.
 */
#include "platform/ads_sdk/simulated_ad_network.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/ads_sdk/ads_sdk_service.hpp"
#include "platform/data/data_fault.hpp"
#include "platform/engine/engine.hpp"
#include "support/one_fault.hpp"

namespace rr {
namespace {

// The temporary stream closes at the end of its statement, so the text is on disk before the path
// is returned. A file of the same name is overwritten, which lets every case reuse one name.
std::string write_file(const std::string& name, const std::string& text) {
  auto path = std::filesystem::temp_directory_path() / name;
  std::ofstream(path) << text;
  return path.string();
}

struct ConfigCase {
  const char* json;
  const char* field;  // the field of the one fault; nullptr: the file is good
};

class NetworkConfig : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(NetworkConfig, FaultsNameTheFileAndTheField) {
  const std::string path = write_file("rr_sim_network.json", GetParam().json);
  const std::vector<DataFault> faults =
      testing::faults_of([&] { load_simulated_network_config(path); });
  // The message that reads faults[0] is evaluated just when the expectation fails, which is when
  // the list has a first element.
  if (GetParam().field)
    EXPECT_TRUE(testing::one_fault_at(faults, path, GetParam().field));
  else
    EXPECT_TRUE(faults.empty()) << faults[0].text();
}

// When latency_min 2 exceeds latency_max 1, the fault is charged to the maximum. A unit key such
// as unit/2 is quoted in brackets, and text that does not parse is located by line and column
// instead of by field.
INSTANTIATE_TEST_SUITE_P(
    Files, NetworkConfig,
    ::testing::Values(
        ConfigCase{R"({"default": {"fill_rate": 0.5}})", nullptr},
        ConfigCase{R"({"default": {"fill_rate": 1.5}})", "default.fill_rate"},
        ConfigCase{R"({"ad_units": {"u": {"latency_min": 2, "latency_max": 1}}})",
                   "ad_units.u.latency_max"},
        ConfigCase{R"({"ad_units": {"unit/2": {"fill_rate": -1}}})",
                   "ad_units[\"unit/2\"].fill_rate"},
        ConfigCase{R"({"ad_units": {"u": {"failure_texts": []}}})", "ad_units.u.failure_texts"},
        ConfigCase{R"({"default": {"failure_texts": ["a", 2]}})", "default.failure_texts[1]"},
        ConfigCase{R"({"adapters": [{"ready": true}]})", "adapters[0].class_name"},
        ConfigCase{R"({"adapters": [3]})", "adapters[0]"}, ConfigCase{R"({"seed": -3})", "seed"},
        ConfigCase{R"([1, 2])", "(top level)"}, ConfigCase{"{not json", "line 1, column 3"}));

TEST(NetworkConfigFile, TheShippedFilesAreValid) {
  for (const char* name : {"/ads/simulated_network.json", "/ads/simulated_network_test.json"}) {
    EXPECT_NO_THROW(load_simulated_network_config(std::string(RR_DATA_DIR) + name)) << name;
  }
}

// Runs a network over a fixed list of requests and records every answer with its frame.
std::vector<std::string> run(SimulatedNetworkConfig config, int requests) {
  Engine engine;
  auto& net = use_simulated_ad_network(engine, std::move(config));
  std::mutex m;
  std::vector<std::string> seen;
  std::vector<std::shared_ptr<SdkInterstitial>> ads;
  // The handlers capture this counter by reference, so an answer carries the frame being run when
  // it arrives, or 0 if it came before the first frame.
  uint64_t frame = 0;
  for (int i = 0; i < requests; ++i) {
    auto ad = net.CreateInterstitial("u" + std::to_string(i % 3));
    // The index is captured by value because the loop variable changes and ends before the
    // handlers run; the locals captured by reference outlive the frames below.
    ad->Loaded += [&, i] {
      std::lock_guard l(m);
      seen.push_back(std::to_string(i) + " filled at " + std::to_string(frame));
    };
    ad->FailedToLoad += [&, i](const SdkLoadFailure& f) {
      std::lock_guard l(m);
      seen.push_back(std::to_string(i) + " " + f.text() + " at " + std::to_string(frame));
    };
    ad->Load({});
    // Holding a reference here keeps the ad and its handlers alive after the loop body ends.
    ads.push_back(ad);
  }
  // 120 frames are two seconds, twice the longest latency used with this helper, so every request
  // has time to be answered.
  for (frame = 1; frame <= 120; ++frame) engine.frame(1.0f / 60.0f);
  return seen;
}

TEST(SimulatedAdNetwork, TheSameSeedReplaysTheSameAnswersAtTheSameFrames) {
  SimulatedNetworkConfig c;
  c.defaults = {0.5, 0.1, 1.0, 5.0, {"No fill.", "Timeout."}};
  auto first = run(c, 30);
  auto second = run(c, 30);
  EXPECT_EQ(first.size(), 30u);
  EXPECT_EQ(first, second);
  c.seed += 1;
  EXPECT_NE(run(c, 30), first);
}

TEST(SimulatedAdNetwork, FillRateZeroAnswersOnlyWithTheUnitsFailureTexts) {
  SimulatedNetworkConfig c;
  c.defaults = {0.0, 0.0, 0.0, 5.0, {"Only this."}};
  for (const std::string& s : run(c, 6)) EXPECT_NE(s.find("Only this."), std::string::npos) << s;
}

TEST(SimulatedAdNetwork, NoAnswerArrivesBeforeTheLatency) {
  SimulatedNetworkConfig c;
  c.defaults = {1.0, 0.5, 0.5, 5.0, {"x"}};
  for (const std::string& s : run(c, 3)) {
    // The frame number follows the last space: "0 filled at 30" yields 30. Half a second is 30
    // frames, and one more is allowed for rounding in the summed frame times.
    const int frame = std::stoi(s.substr(s.rfind(' ') + 1));
    EXPECT_GE(frame, 30) << s;
    EXPECT_LE(frame, 31) << s;
  }
}

TEST(SimulatedAdNetwork, AShownRewardedAdEarnsAndClosesByItselfAfterItsDuration) {
  Engine engine;
  SimulatedNetworkConfig c;
  c.defaults = {1.0, 0.0, 0.0, 0.5, {"x"}};
  auto& net = use_simulated_ad_network(engine, c);
  auto ad = net.CreateRewarded("r");
  std::mutex m;
  std::vector<std::string> seen;
  ad->UserEarnedReward += [&](const SdkReward&) {
    std::lock_guard l(m);
    seen.push_back("earned");
  };
  ad->Closed += [&] {
    std::lock_guard l(m);
    seen.push_back("closed");
  };
  ad->Load({});
  // With zero latency a single frame is enough to deliver the load, which has to happen before
  // Show.
  engine.frame(1.0f / 60.0f);
  ad->Show();
  // 20 frames are about 0.33 seconds, past the 0.3 checked below but short of the 0.5 second
  // duration, so neither event may have fired.
  for (int i = 0; i < 20; ++i) engine.frame(1.0f / 60.0f);
  ASSERT_TRUE(net.presentation());
  EXPECT_GT(net.presentation()->shown_seconds, 0.3);
  EXPECT_TRUE(seen.empty());
  // These bring the total to about 0.67 seconds, past the duration; the reward must come before
  // the close.
  for (int i = 0; i < 20; ++i) engine.frame(1.0f / 60.0f);
  EXPECT_EQ(seen, (std::vector<std::string>{"earned", "closed"}));
  EXPECT_FALSE(net.presentation());
}

TEST(SimulatedAdNetwork, WithoutAutoCloseTheAdWaitsForTheUser) {
  Engine engine;
  SimulatedNetworkConfig c;
  c.defaults = {1.0, 0.0, 0.0, 0.1, {"x"}};
  auto& net = use_simulated_ad_network(engine, c);
  net.set_auto_close(false);
  auto ad = net.CreateInterstitial("i");
  ad->Load({});
  engine.frame(1.0f / 60.0f);
  ad->Show();
  // Half a second is five times the configured 0.1, so an ad still presented here was not closed
  // by its duration.
  for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60.0f);
  ASSERT_TRUE(net.presentation());
  EXPECT_FALSE(net.presentation()->duration);
  EXPECT_TRUE(net.close_presented());
}

}  // namespace
}  // namespace rr

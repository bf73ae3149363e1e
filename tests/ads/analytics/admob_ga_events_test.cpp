/*
 * Pins the numbering of the ad events, the analytics name of each, and what the reporter writes
 * for them. An event's name comes from analytics_name, which returns null for events that have
 * none. GA_Log writes a named event as one JSON line to the sink file, if one is set, and writes
 * to the log only for InterstialOffline. The sink is shared by the whole process, so tests that
 * set it must also release it.
 */
#include "ads/analytics/admob_ga_events.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "ads/analytics/admob_ga_helper.hpp"
#include "ads/analytics/ads_manager.hpp"
#include "ads/analytics/logging.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"

namespace rr {
namespace {

using E = AdmobGAEvents;

// Loops below cast each number from 0 up to kAdmobGAEventCount - 1 to an event, so the last value
// and the count must move together: 164 + 1 = 165.
TEST(AdmobGAEvents, HoldsTheValuesZeroToOneHundredSixtyFour) {
  EXPECT_EQ(static_cast<int>(E::Initializing), 0);
  EXPECT_EQ(static_cast<int>(E::RewardOFline), 164);
  EXPECT_EQ(kAdmobGAEventCount, 165);
}

struct ValueCase {
  E event;
  int value;
};

class EventValue : public ::testing::TestWithParam<ValueCase> {};

// A member of each group, at the position the group table gives it.
TEST_P(EventValue, SitsAtItsPlaceInTheGroups) {
  // A member inserted into the enum shifts all those after it. One added just before
  // InterstitialAdClicked, for example, would move it from 70 to 71 and fail its case. The
  // streamed name tells which event moved.
  EXPECT_EQ(static_cast<int>(GetParam().event), GetParam().value)
      << admob_ga_event_name(GetParam().event);
}

// The distance between first members gives a group's size. The banner groups start at 86, 98, 110,
// 122 and 134, twelve apart, which is four banner kinds times three tiers. The clicks from 146 to
// 149 have no tier, so they take four.
INSTANTIATE_TEST_SUITE_P(
    Groups, EventValue,
    ::testing::Values(
        ValueCase{E::LoadInterstitialHighAd, 2}, ValueCase{E::LoadRewardedInterstitialAd, 11},
        ValueCase{E::InterstitialAdLoadedHigh, 12}, ValueCase{E::ShowInterstitialAdHigh, 21},
        ValueCase{E::ShowRewardedInterstitialAd, 33},
        ValueCase{E::InterstitialAdWillDisplayHigh, 34},
        ValueCase{E::InterstitialAdDisplayedHigh, 44},
        ValueCase{E::InterstitialAdNoInventoryHigh, 54}, ValueCase{E::RewardedAdStarted_H_ECPM, 63},
        ValueCase{E::RewardedAdReward_H_ECPM, 66}, ValueCase{E::InterstitialAdClicked, 70},
        ValueCase{E::InterstitialAdClosed_High_ECPM, 73}, ValueCase{E::AdaptersInitialized, 83},
        ValueCase{E::LoadSmallBanner_H_Ecpm, 86}, ValueCase{E::ShowSmallBanner_H_Ecpm, 98},
        ValueCase{E::SmallBannerLoaded_H_Ecpm, 110},
        ValueCase{E::SmallBannerNoInventory_H_Ecpm, 122},
        ValueCase{E::SmallBannerDisplayed_H_Ecpm, 134}, ValueCase{E::SmallBannerClicked, 146},
        ValueCase{E::SmallBannerClosed_H_Ecpm, 150}, ValueCase{E::SmallBannerOflline, 162},
        ValueCase{E::InterstialOffline, 163}));

// "Admob_" + format code + "_" + step word (+ tier suffix), or one of the five names apart.
bool in_grammar(const std::string& name) {
  // These names have no format code or no tier suffix, so they are accepted whole before the
  // pattern is tried.
  static const std::set<std::string> apart = {
      "Admob_Initializing", "Admob_Initialized", "Admob_Adapters_Initialized",
      "Admob_Adapters_NotInitialized", "Admob_rAd_RewardFailedToShow"};
  if (apart.count(name)) return true;
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test.
  if (name.rfind("Admob_", 0) != 0) return false;
  // Skips the six characters of "Admob_". For Admob_iAd_Loaded_H_Ecpm the rest is
  // iAd_Loaded_H_Ecpm, the cut is at 3, the code is iAd and the step is Loaded_H_Ecpm.
  const std::string rest = name.substr(6);
  const size_t cut = rest.find('_');
  if (cut == std::string::npos) return false;
  static const std::set<std::string> codes = {"iAd", "vAd", "rAd", "SB", "AB", "SMB", "MB"};
  if (!codes.count(rest.substr(0, cut))) return false;
  const std::string step = rest.substr(cut + 1);
  if (step == "Clicked") return true;
  static const std::set<std::string> words = {"Request",     "Loaded",    "ShowCall",
                                              "WillDisplay", "Displayed", "NoInventory",
                                              "Started",     "Reward",    "Closed"};
  for (const std::string& w : words) {
    for (const char* tier : {"_H_", "_M_", "_L_"}) {
      // Both spellings are in use and neither may be normalised: video has Admob_vAd_Loaded_M_ECPM
      // where rewarded has Admob_rAd_Loaded_H_Ecpm.
      for (const char* unit : {"Ecpm", "ECPM"}) {
        if (step == w + tier + unit) return true;
      }
    }
  }
  return false;
}

TEST(AnalyticsNames, ThereAre134DistinctNamesInTheirGrammar) {
  std::set<std::string> names;
  for (int v = 0; v < kAdmobGAEventCount; ++v) {
    const char* n = analytics_name(static_cast<E>(v));
    // A null means the event is not reported by name. Such events are skipped, which is why the
    // total below is smaller than the 165 events.
    if (!n) continue;
    EXPECT_TRUE(in_grammar(n)) << n;
    names.insert(n);
  }
  // The set holds a repeated name once, so giving two events the same name lowers this count as
  // surely as removing one.
  EXPECT_EQ(names.size(), 134u);
  // X is not a tier. This shows that the checker can refuse a name, without which the loop above
  // would prove nothing.
  EXPECT_FALSE(in_grammar("Admob_iAd_Loaded_X_Ecpm"));
}

struct NameCase {
  E event;
  const char* name;  // nullptr: none
};

class AnalyticsName : public ::testing::TestWithParam<NameCase> {};

TEST_P(AnalyticsName, BelongsToItsEvent) {
  const char* n = analytics_name(GetParam().event);
  // Null is handled apart because it is a valid expectation here. The message streams n only when
  // the check fails, and then n is not null.
  if (!GetParam().name) {
    EXPECT_EQ(n, nullptr) << n;
  } else {
    ASSERT_NE(n, nullptr);
    EXPECT_STREQ(n, GetParam().name);
  }
}

// Neighbouring events can differ: RewardedAdLoaded_H_Ecpm has a name and RewardedAdLoaded_M_Ecpm
// has none. The letter case of an event does not predict its name either, as
// RewardedAdReward_M_ECPM maps to a name ending in Ecpm.
INSTANTIATE_TEST_SUITE_P(
    Pairs, AnalyticsName,
    ::testing::Values(NameCase{E::VideoAdLoaded_M_ECPM, "Admob_vAd_Loaded_M_ECPM"},
                      NameCase{E::RewardedAdLoaded_H_Ecpm, "Admob_rAd_Loaded_H_Ecpm"},
                      NameCase{E::RewardedAdLoaded_M_Ecpm, nullptr},
                      NameCase{E::RewardedAdReward_M_ECPM, "Admob_rAd_Reward_M_Ecpm"},
                      NameCase{E::RewardedAdReward_L_ECPM, nullptr},
                      NameCase{E::InterstitialAdNoInventorylow, "Admob_iAd_NoInventory_L_Ecpm"},
                      NameCase{E::RewardedAdFailedToShow, "Admob_rAd_RewardFailedToShow"},
                      NameCase{E::AdaptersNotInitialized, "Admob_Adapters_NotInitialized"},
                      NameCase{E::LoadSmallSmartBanner_M_Ecpm, "Admob_SMB_Request_M_Ecpm"},
                      NameCase{E::SmallBannerClosed_H_Ecpm, nullptr},
                      NameCase{E::MediumBannerClicked, nullptr},
                      NameCase{E::LoadRewardedInterstitialAd, nullptr},
                      NameCase{E::InterstialOffline, nullptr}));

class Reporter : public ::testing::Test {
 protected:
  // Runs even when an ASSERT ends a test early, so a sink file set by one test does not collect
  // the events of the next.
  ~Reporter() override { AdmobGA_Helper::set_sink_file(""); }
  LogCapture log;
};

TEST_F(Reporter, TheOfflineEventWritesItsOneLineAndNoName) {
  const auto path =
      (std::filesystem::temp_directory_path() / "rr_analytics_offline.jsonl").string();
  // The path is the same on each run, so a file left from an earlier one is removed before its
  // size or lines are checked.
  std::filesystem::remove(path);
  ASSERT_TRUE(AdmobGA_Helper::set_sink_file(path));
  AdmobGA_Helper::GA_Log(E::InterstialOffline);
  EXPECT_THAT(log.lines(), ::testing::ElementsAre("XJ >> Admob_iad_ShowCall_Offline"));
  AdmobGA_Helper::set_sink_file("");
  // The file exists because setting the sink created it, and it stays empty because this event has
  // no analytics name.
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST_F(Reporter, OtherEventsWriteNothingToTheLog) {
  for (int v = 0; v < kAdmobGAEventCount; ++v)
    if (static_cast<E>(v) != E::InterstialOffline) AdmobGA_Helper::GA_Log(static_cast<E>(v));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(Reporter, ANamedFileGetsOneJsonLinePerName) {
  const auto path = (std::filesystem::temp_directory_path() / "rr_analytics.jsonl").string();
  std::filesystem::remove(path);
  ASSERT_TRUE(AdmobGA_Helper::set_sink_file(path));
  AdmobGA_Helper::GA_Log(E::Initializing);
  AdmobGA_Helper::GA_Log(E::LoadRewardedInterstitialAd);  // has no name
  AdmobGA_Helper::GA_Log(E::ShowInterstitialAdLow);
  // Releases the file before it is read back, so the lines are complete on disk.
  AdmobGA_Helper::set_sink_file("");
  std::ifstream in(path);
  std::vector<std::string> got;
  for (std::string l; std::getline(in, l);) got.push_back(l);
  // Three events were reported but only two lines are expected, in the order of the calls, because
  // the event in the middle has no name.
  EXPECT_THAT(got, ::testing::ElementsAre(R"({"event":"Admob_Initializing"})",
                                          R"({"event":"Admob_iAd_ShowCall_L_Ecpm"})"));
}

TEST_F(Reporter, AnUnopenableFileIsRefusedWithALine) {
  // The parent directory does not exist, so the file cannot be opened. The call returns false and
  // logs one line that holds the path.
  EXPECT_FALSE(AdmobGA_Helper::set_sink_file("/nonexistent-dir/x/y.jsonl"));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("/nonexistent-dir/x/y.jsonl"), std::string::npos);
}

TEST_F(Reporter, LoggingWritesItsTextUnchanged) {
  // Logging adds no "XJ >> " in front, unlike the ad layer's own lines, and writes a number as its
  // decimal digits.
  Logging::Log("no prefix here");
  Logging::Log(42);
  EXPECT_THAT(log.lines(), ::testing::ElementsAre("no prefix here", "42"));
}

TEST(AdsManagerFacade, StartStoresTheInstanceAndReportsNothing) {
  Engine engine;
  LogCapture log;
  ObjectRef o = engine.create_object("analytics");
  AdsManager& a = o->add_component<AdsManager>();
  engine.flush_creation();
  // Instance is set by Start, which has run once creation is flushed and a frame has passed.
  engine.frame(1.0f / 60.0f);
  EXPECT_EQ(AdsManager::Instance.get(), &a);
  a.LogResourceEvent(true, 3.5f, "coins");
  a.MissionOrLevelCompletedEventLog("Mission", 3, 900, true);
  a.ItemPurchaseEventLog("car", 500);
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace rr

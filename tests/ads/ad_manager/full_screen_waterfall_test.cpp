// The three tiered full-screen formats walked through the same pass: H has no ad, M delivers, the
// M ad is shown, opens and closes. Each format's own lines and events, in order.
#include <gtest/gtest.h>

#include <functional>

#include "ads/ad_manager/format_filters.hpp"
#include "ads/ads_fixture.hpp"
#include "ads/mediation/constantss.hpp"

namespace rr::testing_ads {
namespace {

using E = AdmobGAEvents;

// One row of the table behind the parameterised tests. The vectors hold a format's exact lines and
// events for four stages (load pass, show call, opening, close) and are compared whole and in
// order, so a changed log text or event order has to be changed here as well.
struct PassCase {
  const char* name;
  Fmt fmt;
  std::vector<std::string> words;  // what picks the format's lines
  // The video row has Interstitial here too, since its ads are interstitial objects under a vad
  // unit; unit_h is what tells the requests of the two formats apart.
  LocalAdFormat sdk_format;
  std::string unit_h;
  // When false, start-up asks for no ad of this format and the test has to call load itself.
  bool requested_at_start_up;
  std::function<void(AdmobAdsManager&)> load;
  std::function<void(AdmobAdsManager&)> show;
  // Points at the live status, so each read gives the value of that moment and not the one from
  // when the table was built.
  AdLoadingStatus* status;
  std::function<bool()> at_high;
  std::vector<std::string> pass_lines;
  std::vector<E> pass_events;
  std::vector<std::string> show_lines;
  std::vector<E> show_events;
  std::vector<std::string> open_lines;
  std::vector<E> open_events;
  std::vector<std::string> close_lines;
  std::vector<E> close_events;
  // True for interstitial, whose close goes back to H. False for video and rewarded, which do not
  // stand at H after their M ad closes.
  bool at_high_after_close;
  bool plays_while_open;  // Constantss::isAdPlaying follows it
};

// gtest prints a failing case through this operator; without it the message would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& o, const PassCase& c) {
  return o << c.name;
}

// Texts are matched in full, so uneven spellings such as Ecmp beside Ecpm must stay as they are.
// Some video lines carry no tier (Loaded, Displayed, Closed); there only the event shows that it
// was M.
const PassCase kCases[] = {
    {"interstitial",
     Fmt::Iad,
     {":iad:"},
     LocalAdFormat::Interstitial,
     "iad.H",
     true,
     [](AdmobAdsManager& m) { m.LoadInterstitial(); },
     [](AdmobAdsManager& m) { m.ShowInterstitial(); },
     &MediationHandler::iAdStatus,
     [] { return AdmobAdsManager::Interstitial_High; },
     {"XJ >> Admob:iad:LoadRequest_H_Ecpm", "XJ >> Admob:iad:NoInventory_H_Ecpm :: No fill",
      "XJ >> Admob:iad:LoadRequest_M_Ecpm", "XJ >> Admob:iad:Loaded_M_Ecpm"},
     {E::LoadInterstitialHighAd, E::InterstitialAdNoInventoryHigh, E::LoadInterstitialMediumAd,
      E::InterstitialAdLoadedMedium},
     {"XJ >> Admob:iad:ShowCall_M_Ecmp", "XJ >> Admob:iad:WillDisplay_M_Ecpm"},
     {E::ShowInterstitialAdMedium, E::InterstitialAdWillDisplayMedium},
     {"XJ >> Admob:iad:Displayed_M_Ecpm"},
     {E::InterstitialAdDisplayedMedium},
     {"XJ >> Admob:iad:Closed_M_Ecpm"},
     {E::InterstitialAdClosed_Medium_ECPM},
     true,
     true},
    {"video",
     Fmt::Vad,
     {":vad:"},
     LocalAdFormat::Interstitial,
     "vad.H",
     false,
     [](AdmobAdsManager& m) { m.LoadVideo(); },
     [](AdmobAdsManager& m) { m.ShowVideo(); },
     &MediationHandler::vAdStatus,
     [] { return AdmobAdsManager::Video_High_Ecpm; },
     {"XJ >> Admob:vad:LoadRequest_H_ECPM", "XJ >> Admob:vad:NoInventory :: No fill",
      "XJ >> Admob:vad:LoadRequest_M_ECPM", "XJ >> Admob:vad:Loaded"},
     {E::LoadVideoAd_High_ECPM, E::VideoAdNoInventory_H_ECPM, E::LoadVideoAd_Medium_ECPM,
      E::VideoAdLoaded_M_ECPM},
     {"XJ >> Admob:vad:ShowCall_M_Ecpm", "XJ >> Admob:vad:WillDisplay_M_Ecpm"},
     {E::ShowVideoAd_M_ECPM, E::VideoAdWillDisplay_M_ECPM},
     {"XJ >> Admob:vad:Displayed"},
     {E::VideoAdDisplayed_M_ECPM},
     {"XJ >> Admob:vad:Closed"},
     {E::VideoAdClosed_Medium_ECPM},
     false,
     true},
    {"rewarded",
     Fmt::Rad,
     {":rad:", "BindRewarded2"},
     LocalAdFormat::Rewarded,
     "rad.H",
     true,
     [](AdmobAdsManager& m) { m.LoadRewardedVideo(); },
     [](AdmobAdsManager& m) { m.ShowRewardedVideo([] {}); },
     &MediationHandler::rAdStatus,
     [] { return AdmobAdsManager::RewardVideo_High_ECPM; },
     {"XJ >> Admob:rad:LoadRequest_H_Ecpm", "XJ >> Admob:rad:NoInventory_H_Ecpm :: No fill",
      "XJ >> Admob:rad:LoadRequest_M_Ecpm", "XJ >>BindRewarded2", "XJ >> Admob:rad:Loaded_M_Ecpm"},
     {E::LoadRewardedAd_H_Ecpm, E::RewardedAdNoInventory_H_ECPM, E::LoadRewardedAd_M_Ecpm,
      E::RewardedAdLoaded_M_Ecpm},
     {"XJ >> Admob:rad:ShowCall_M_Ecpm", "XJ >> Admob:rad:WillDisplay_M_Ecpm"},
     {E::ShowRewardedAd_M_Ecpm, E::RewardedAdWillDisplay_M_Ecpm},
     {"XJ >> Admob:rad:Displayed_M_Ecpm"},
     {E::RewardedAdDisplayed_M_Ecpm},
     // The close replaces the object and asks the same tier for the next ad at once.
     {"XJ >> Admob:rad:Closed", "XJ >> Admob:rad:LoadRequest_M_Ecpm", "XJ >>BindRewarded2"},
     {E::RewardedAdClosed_M_ECPM, E::LoadRewardedAd_M_Ecpm},
     false,
     false},
};

// Start-up requests ads for more than one format, so each test narrows the output to its own:
// lines by the words of the case, events by the format read from their enumeration name.
class FullScreenPass : public AdsFixture, public ::testing::WithParamInterface<PassCase> {
 protected:
  std::vector<std::string> own_lines() const { return only(GetParam().words, lines()); }
  std::vector<E> own_events() const { return only(GetParam().fmt, events()); }
};

TEST_P(FullScreenPass, HighFailsMediumFillsThenShowOpenClose) {
  const PassCase& c = GetParam();
  fail(c.sdk_format, c.unit_h);
  // Passing false leaves Init to the test. That lets mark() run first, so the window also takes in
  // the lines of the start-up request.
  make_manager(false);
  mark();
  m().Init();
  frames(1);
  if (!c.requested_at_start_up) c.load(m());
  frames(4);
  EXPECT_EQ(own_lines(), c.pass_lines);
  EXPECT_EQ(own_events(), c.pass_events);
  EXPECT_EQ(*c.status, AdLoadingStatus::Loaded);
  EXPECT_FALSE(c.at_high());

  mark();
  c.show(m());
  // No frame runs between the show and these checks, so ShowCall and WillDisplay must be written
  // within the show call. Displayed comes only with the next frame.
  EXPECT_EQ(own_lines(), c.show_lines);
  EXPECT_EQ(own_events(), c.show_events);

  mark();
  frames(1);
  EXPECT_EQ(own_lines(), c.open_lines);
  EXPECT_EQ(own_events(), c.open_events);
  // The status drops when the ad opens, not when it closes.
  EXPECT_EQ(*c.status, AdLoadingStatus::NotLoaded);
  EXPECT_EQ(Constantss::isAdPlaying, c.plays_while_open);

  mark();
  ASSERT_TRUE(sdk->close_presented());
  frames(1);
  EXPECT_EQ(own_lines(), c.close_lines);
  EXPECT_EQ(own_events(), c.close_events);
  EXPECT_FALSE(Constantss::isAdPlaying);
  EXPECT_EQ(c.at_high(), c.at_high_after_close);
}

// Every tier is refused, and the six frames let the waterfall run out before requests are counted.
// A show that finds no ad must not start a load of its own, so the count stays the same.
TEST_P(FullScreenPass, ShowWithNothingLoadedWritesOnlyTheShowCallAndRequestsNothing) {
  const PassCase& c = GetParam();
  sdk->set_default_answer({false, "No fill"});
  make_manager();
  if (!c.requested_at_start_up) c.load(m());
  frames(6);
  const size_t requests = sdk->requests().size();
  mark();
  c.show(m());
  frames(2);
  ASSERT_EQ(own_lines().size(), 1u);
  // The tier in the ShowCall text differs between formats, so only the common part is looked for.
  EXPECT_NE(own_lines()[0].find("ShowCall"), std::string::npos);
  EXPECT_EQ(own_events().size(), 1u);
  EXPECT_EQ(sdk->requests().size(), requests);
  EXPECT_FALSE(sdk->presentation());
}

TEST_P(FullScreenPass, SecondLoadWhileLoadingDoesNothing) {
  const PassCase& c = GetParam();
  // Initialised by hand, so no start-up request is out.
  make_manager(false);
  m().MediationAdapterConsent("MobileAds");
  m().CreateAdsObjects();
  // The video case needs an object before its load call. It is set for all three cases, which
  // keeps the set-up the same.
  m().videoAd = sdk->CreateInterstitial("vad.H");
  c.load(m());
  c.load(m());
  // The answer arrives only with a frame, so both loads ran while the first request was out, and
  // the second must add none.
  EXPECT_EQ(requests_for(c.sdk_format, c.unit_h), 1u);
  EXPECT_EQ(*c.status, AdLoadingStatus::Loading);
  frames(1);
  EXPECT_EQ(*c.status, AdLoadingStatus::Loaded);
  mark();
  c.load(m());  // the tier holds a loaded ad now
  // All lines are checked here, not just the format's own: a load on a filled tier has to be
  // silent.
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(requests_for(c.sdk_format, c.unit_h), 1u);
}

// The switch is turned off only after the ad has arrived. The show must still present it, while
// later requests are held back.
TEST_P(FullScreenPass, RemoteSwitchOffBlocksRequestsButNotAShowOfALoadedAd) {
  const PassCase& c = GetParam();
  make_manager();
  if (!c.requested_at_start_up) c.load(m());
  frames(2);
  Constantss::adsRemoteConfigStatus = "0";
  const size_t before = sdk->requests().size();
  mark();
  c.show(m());
  frames(1);
  EXPECT_TRUE(sdk->presentation());
  sdk->close_presented();
  frames(1);
  c.load(m());
  frames(1);
  // For rewarded this also covers the request that its close makes by itself, not only the
  // explicit load above.
  EXPECT_EQ(sdk->requests().size(), before);
}

// The case name becomes the end of the test name, as in
// Formats/FullScreenPass.SecondLoadWhileLoadingDoesNothing/video. gtest accepts only letters,
// digits and underscores there, and names must be unique.
INSTANTIATE_TEST_SUITE_P(Formats, FullScreenPass, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rr::testing_ads

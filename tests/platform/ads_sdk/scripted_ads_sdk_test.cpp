/*
 * Drives the scripted ads SDK through loads, shows, rewards and destruction, and checks which
 * events it raises. A test queues answers or sets a default, calls Load or Show, and then runs a
 * frame, because events arrive on the SDK's own thread with the next engine frame. Presented ads
 * stay up until the test earns the reward or closes them by command. A shared recorder collects
 * the events in order so that whole sequences can be compared.
 */
#include "platform/ads_sdk/scripted_ads_sdk.hpp"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "platform/ads_sdk/ads_sdk_service.hpp"
#include "platform/engine/engine.hpp"

namespace rr {
namespace {

// Records what the SDK raised, and on which thread.
struct Recorder {
  // Handlers run on the SDK thread while the test reads from its own, so both sides take this
  // lock.
  std::mutex mutex;
  std::vector<std::string> events;
  std::vector<std::thread::id> threads;
  void add(std::string e) {
    std::lock_guard lock(mutex);
    events.push_back(std::move(e));
    threads.push_back(std::this_thread::get_id());
  }
  // Hands out the events and clears them, so the next call sees only newer ones. The thread ids
  // stay and can still be checked afterwards.
  std::vector<std::string> take() {
    std::lock_guard lock(mutex);
    auto out = events;
    events.clear();
    return out;
  }
};

// The handlers keep a reference to the recorder, which therefore has to outlive any event the ad
// can raise.
void watch(SdkInterstitial& ad, Recorder& r) {
  ad.Loaded += [&r] { r.add("Loaded"); };
  ad.FailedToLoad += [&r](const SdkLoadFailure& f) { r.add("FailedToLoad:" + f.text()); };
  ad.Opening += [&r] { r.add("Opening"); };
  ad.FailedToShow += [&r](const SdkLoadFailure& f) { r.add("FailedToShow:" + f.text()); };
  ad.Closed += [&r] { r.add("Closed"); };
}

void watch(SdkRewarded& ad, Recorder& r) {
  ad.Loaded += [&r] { r.add("Loaded"); };
  ad.FailedToLoad += [&r](const SdkLoadFailure& f) { r.add("FailedToLoad:" + f.text()); };
  ad.Opening += [&r] { r.add("Opening"); };
  ad.FailedToShow += [&r](const SdkLoadFailure& f) { r.add("FailedToShow:" + f.text()); };
  // The reward is the one event an interstitial lacks, hence the separate overload.
  ad.UserEarnedReward += [&r](const SdkReward&) { r.add("Earned"); };
  ad.Closed += [&r] { r.add("Closed"); };
}

class ScriptedSdk : public ::testing::Test {
 protected:
  void frame() { engine.frame(1.0f / 60.0f); }
  Engine engine;
  // Initialised from the engine, so it has to be declared after it.
  ScriptedAdsSdk& sdk = use_scripted_ads_sdk(engine);
  Recorder r;
};

TEST_F(ScriptedSdk, AnswersFromTheUnitsQueueThenTheDefault) {
  auto ad = sdk.CreateInterstitial("unit");
  watch(*ad, r);
  sdk.push_answer(LocalAdFormat::Interstitial, "unit", {false, "first"});
  sdk.push_answer(LocalAdFormat::Interstitial, "unit", {true, {}});
  sdk.set_default_answer({false, ""});
  // One frame per load delivers each answer before the next request. The first two loads use up
  // the queue, and the third falls back to the default.
  for (int i = 0; i < 3; ++i) {
    ad->Load({});
    frame();
  }
  EXPECT_EQ(r.take(), (std::vector<std::string>{
                          "FailedToLoad:first", "Loaded",
                          "FailedToLoad:" + std::string(ScriptedAdsSdk::kDefaultFailureText)}));
  EXPECT_EQ(sdk.queued_answers(LocalAdFormat::Interstitial, "unit"), 0u);
}

TEST_F(ScriptedSdk, BannerKindsOfOneUnitAreScriptedApart) {
  auto standard = sdk.CreateBanner("b", SdkBannerSize::Banner(), SdkBannerPosition::Top);
  auto adaptive =
      sdk.CreateBanner("b", sdk.SdkAdaptiveBannerSize(kSdkFullWidth), SdkBannerPosition::Top);
  // Answers are queued by format as well as unit. Both banners use unit "b", but this refusal
  // reaches only the adaptive one, while the standard one gets the default answer and loads.
  sdk.push_answer(LocalAdFormat::AdaptiveBanner, "b", {false, "none"});
  standard->FailedToLoad += [this](const SdkLoadFailure&) { r.add("standard failed"); };
  standard->Loaded += [this] { r.add("standard loaded"); };
  adaptive->FailedToLoad += [this](const SdkLoadFailure&) { r.add("adaptive failed"); };
  standard->Load({});
  adaptive->Load({});
  frame();
  EXPECT_EQ(r.take(), (std::vector<std::string>{"standard loaded", "adaptive failed"}));
}

TEST_F(ScriptedSdk, EventsArriveOnTheSdkThreadAtTheNextFrame) {
  auto ad = sdk.CreateInterstitial("unit");
  watch(*ad, r);
  ad->Load({});
  // Load only files the request: before the frame there is neither an event nor a loaded ad.
  EXPECT_TRUE(r.take().empty());
  EXPECT_FALSE(ad->IsLoaded());
  frame();
  EXPECT_TRUE(ad->IsLoaded());
  ASSERT_EQ(r.threads.size(), 1u);
  // Handlers run on a thread other than the test's, so code that listens to them can't assume it
  // is on the main thread.
  EXPECT_NE(r.threads[0], std::this_thread::get_id());
}

TEST_F(ScriptedSdk, RewardedOpensEarnsAndClosesOnCommand) {
  auto ad = sdk.CreateRewarded("r");
  watch(*ad, r);
  // With nothing on screen there is nothing to close, and the command reports that by returning
  // false.
  EXPECT_FALSE(sdk.close_presented());
  ad->Load({});
  frame();
  ad->Show();
  // Showing uses up the loaded ad at once, without waiting for the frame that raises Opening.
  EXPECT_FALSE(ad->IsLoaded());
  ASSERT_TRUE(sdk.presentation());
  EXPECT_TRUE(sdk.presentation()->rewarded);
  frame();
  EXPECT_TRUE(sdk.earn_reward());
  // A presentation pays its reward once, so a second request is refused and no second Earned is
  // recorded.
  EXPECT_FALSE(sdk.earn_reward());
  EXPECT_TRUE(sdk.close_presented());
  frame();
  EXPECT_EQ(r.take(), (std::vector<std::string>{"Loaded", "Opening", "Earned", "Closed"}));
  EXPECT_FALSE(sdk.presentation());
}

TEST_F(ScriptedSdk, FailedShowRaisesFailureInsteadOfOpening) {
  auto ad = sdk.CreateRewarded("r");
  watch(*ad, r);
  ad->Load({});
  frame();
  // Applies to the next Show: the ad was loaded properly, but it raises the failure in place of
  // Opening and leaves no presentation behind.
  sdk.fail_next_show("broken");
  ad->Show();
  frame();
  EXPECT_EQ(r.take(), (std::vector<std::string>{"Loaded", "FailedToShow:broken"}));
  EXPECT_FALSE(sdk.presentation());
}

TEST_F(ScriptedSdk, ShowWithoutALoadedAdRaisesNothing) {
  auto ad = sdk.CreateInterstitial("i");
  watch(*ad, r);
  // Nothing was loaded, so not even FailedToShow is raised.
  ad->Show();
  frame();
  EXPECT_TRUE(r.take().empty());
  EXPECT_FALSE(sdk.presentation());
}

TEST_F(ScriptedSdk, ADestroyedObjectRaisesNoAnswer) {
  auto ad = sdk.CreateInterstitial("i");
  watch(*ad, r);
  ad->Load({});
  // The answer is still pending when the ad is destroyed. It has to be dropped, or handlers would
  // be called for an ad its owner has given up.
  ad->Destroy();
  frame();
  EXPECT_TRUE(r.take().empty());
  EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(ScriptedSdk, RewardedInterstitialIsHandedOverThenPresentsOnce) {
  std::shared_ptr<SdkRewardedInterstitial> got;
  std::optional<SdkLoadFailure> failure;
  sdk.LoadRewardedInterstitial("ri", {}, [&](auto ad, auto f) {
    got = ad;
    failure = f;
  });
  frame();
  ASSERT_TRUE(got);
  EXPECT_FALSE(failure);
  // This format has no object before loading succeeds, so the handlers can only be attached after
  // the callback has handed it over.
  got->Presented += [this] { r.add("Presented"); };
  got->Dismissed += [this] { r.add("Dismissed"); };
  got->FailedToPresent += [this](const SdkLoadFailure&) { r.add("FailedToPresent"); };
  got->Show([this](const SdkReward&) { r.add("Earned"); });
  frame();
  sdk.earn_reward();
  sdk.close_presented();
  // The ad was used up by the first Show, so the second ends in FailedToPresent. No reward can
  // follow, and the missing reward handler is not needed.
  got->Show(nullptr);
  frame();
  EXPECT_EQ(r.take(),
            (std::vector<std::string>{"Presented", "Earned", "Dismissed", "FailedToPresent"}));
}

TEST_F(ScriptedSdk, AFailedRewardedInterstitialLoadHandsOverOnlyTheFailure) {
  sdk.push_answer(LocalAdFormat::RewardedInterstitial, "ri", {false, "gone"});
  std::shared_ptr<SdkRewardedInterstitial> got;
  std::optional<SdkLoadFailure> failure;
  sdk.LoadRewardedInterstitial("ri", {}, [&](auto ad, auto f) {
    got = ad;
    failure = f;
  });
  frame();
  // A load hands over either an ad or a failure, and here the ad pointer stays null.
  EXPECT_FALSE(got);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->text(), "gone");
}

TEST_F(ScriptedSdk, AnEmptyAdUnitNeverFills) {
  auto ad = sdk.CreateInterstitial("");
  watch(*ad, r);
  ad->Load({});
  frame();
  ASSERT_EQ(r.events.size(), 1u);
  // A search limited to position 0 can only match at the start, which makes this a prefix check.
  // The failure text itself is left open.
  EXPECT_EQ(r.events[0].rfind("FailedToLoad:", 0), 0u);
}

TEST_F(ScriptedSdk, ScriptedAdaptersReplaceTheDefaultInOrder) {
  ASSERT_EQ(sdk.adapters().size(), 1u);
  EXPECT_NE(sdk.adapters()[0].first.find("MobileAds"), std::string::npos);
  sdk.add_adapter("A", {SdkAdapterState::NotReady, "x"});
  sdk.add_adapter("B", {SdkAdapterState::Ready, "y"});
  SdkAdapterStatusMap reported;
  sdk.SdkInitialize([&](const SdkAdapterStatusMap& m) { reported = m; });
  frame();
  // Two and not three: adding a scripted adapter removes the built-in entry, and the report keeps
  // the order in which they were added.
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(reported[0].first, "A");
  EXPECT_EQ(reported[1].second.state, SdkAdapterState::Ready);
}

TEST_F(ScriptedSdk, BannerViewsTrackVisibilityPositionAndDestruction) {
  auto a = sdk.CreateBanner("a", SdkBannerSize::Banner(), SdkBannerPosition::TopLeft);
  auto b = sdk.CreateBanner("b", SdkBannerSize::MediumRectangle(), SdkBannerPosition::BottomLeft);
  a->Load({});
  // Hidden while its load is still pending. The load must complete anyway, and the later Show only
  // changes visibility.
  a->Hide();
  b->Hide();
  frame();
  a->Show();
  a->SetPosition(SdkBannerPosition::Top);
  b->Destroy();
  auto views = sdk.banner_views();
  // The destroyed banner drops out of the list, while the other keeps its latest position and
  // state.
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].ad_unit_id, "a");
  EXPECT_TRUE(views[0].visible);
  EXPECT_TRUE(views[0].loaded);
  EXPECT_EQ(views[0].position, SdkBannerPosition::Top);
}

TEST(ScriptedSdkSizes, AdaptiveSizeFollowsTheOrientation) {
  ScriptedAdsSdk sdk;
  sdk.set_screen_size(400, 800);
  // Full width resolves to the current screen width: 400 in portrait, then 800 after the screen is
  // turned. The size is worked out on the spot, so no engine or frame is needed.
  SdkBannerSize portrait = sdk.SdkAdaptiveBannerSize(kSdkFullWidth);
  sdk.set_screen_size(800, 400);
  SdkBannerSize landscape = sdk.SdkAdaptiveBannerSize(kSdkFullWidth);
  EXPECT_EQ(portrait.width, 400);
  EXPECT_EQ(landscape.width, 800);
  EXPECT_EQ(portrait.kind, SdkBannerKind::Adaptive);
  EXPECT_NE(portrait, landscape);
  EXPECT_GE(portrait.height, 50);
}

}  // namespace
}  // namespace rr

// The rewarded interstitial: one ad unit, no waterfall. The SDK hands the ad over through a load
// completion; its reward is paid one frame after the dismissal.
#include "ads/ad_manager/admob_ads_manager.hpp"
#include "ads/analytics/admob_ga_helper.hpp"
#include "ads/analytics/logging.hpp"
#include "ads/mediation/constantss.hpp"

namespace rr {

namespace {
using E = AdmobGAEvents;
// Loads a single rewarded interstitial, shows it and pays its reward. LoadRewardedInterstitial
// passes the SDK a completion that leads to adLoadCallback, which stores the ad, binds its events
// and marks it ready. ShowRewardedInterstitialAd stores the caller's reward callback and presents
// the ad; the presentation and dismissal handlers then update the state, and the dismissal queues
// the payment. Readiness rests on two shared fields, the held pointer and
// rewardedInterstitialLoaded.
constexpr const char* kReturningLine = "XJ >> Returning from Loading Rewarded Interstitial";
constexpr const char* kReadinessPrefix = "XJ >> The Value of IsRewardedInterstitialAdReady is: ";
constexpr const char* kRequestLine = "XJ >> Admob:riad:LoadRequest";
constexpr const char* kLoadedLine = "XJ >> Admob:riad:Loaded";
constexpr const char* kShowLine = "XJ >> Admob:riad:ShowCall";
constexpr const char* kWillDisplayLine = "XJ >> Admob:riad:WillDisplay";
constexpr const char* kFailedToShowLine = "XJ >> Admob:riad:FailedToShow";
constexpr const char* kDisplayedLine = "XJ >> Admob:riad:Displayed";
constexpr const char* kClosedLine = "XJ >> Admob:riad:Closed";
constexpr const char* kRewardLine = "XJ >> give reward to user after watching riAd";
// Written on the thread that raised the event.
constexpr const char* kFailedToPresentRaw = "Rewarded interstitial ad has failed to present.";
constexpr const char* kPresentedRaw = "Rewarded interstitial ad has presented.";
constexpr const char* kDismissedRaw = "Rewarded interstitial ad has dismissed presentation.";
constexpr const char* kPaidRaw = "Rewarded interstitial ad has received a paid event.";
}  // namespace

// Needs both parts: the pointer stays set after a presentation, while the flag is dropped by
// HandleAdDidPresent, so an ad that has been presented no longer counts as ready.
bool AdmobAdsManager::IsRewardedInterstitialAdReady() {
  return rewardedInterstitialAd && rewardedInterstitialLoaded;
}

void AdmobAdsManager::LoadRewardedInterstitial() {
  if (!isAdmobInitialized || IsRewardedInterstitialAdReady() ||
      riAdStatus == AdLoadingStatus::Loading || Constantss::adsRemoteConfigStatus == "0") {
    // The readiness line narrows down the cause: "True" means an ad is already held, "False" means
    // one of the other three conditions stopped the call.
    Logging::Log(kReturningLine);
    Logging::Log(std::string(kReadinessPrefix) +
                 (IsRewardedInterstitialAdReady() ? "True" : "False"));
    return;
  }
  // Being offline ends the call without the two log lines above.
  if (!online()) return;
  Logging::Log(kRequestLine);
  AdmobGA_Helper::GA_Log(E::LoadRewardedInterstitialAd);
  SdkRequest request;
  riAdStatus = AdLoadingStatus::Loading;
  // The request goes to the SDK here; its answer comes back through adLoadCallback.
  if (MobileAdsSdk* s = sdk()) {
    // The completion takes both an ad and an optional failure, and on_main supplies the manager,
    // so the lambda captures nothing.
    s->LoadRewardedInterstitial(
        ADMOB_ID().ADMOB_REWARDED_INTERSTITIAL_AD_ID, request,
        on_main<std::shared_ptr<SdkRewardedInterstitial>, std::optional<SdkLoadFailure>>(
            [](AdmobAdsManager& m, std::shared_ptr<SdkRewardedInterstitial> ad,
               std::optional<SdkLoadFailure> failure) {
              m.adLoadCallback(std::move(ad), std::move(failure));
            }));
  }
}

void AdmobAdsManager::adLoadCallback(std::shared_ptr<SdkRewardedInterstitial> ad,
                                     std::optional<SdkLoadFailure> failure) {
  // A reported failure wins even if an ad came with it. The ad held so far and its ready flag stay
  // untouched.
  if (failure || !ad) return;
  rewardedInterstitialAd = std::move(ad);
  // Must follow the move, because the handlers are bound through the member. No bound mark is
  // needed as in the waterfalls: each completion brings its own ad object.
  attach_rewarded_interstitial_handlers();
  Logging::Log(kLoadedLine);
  rewardedInterstitialLoaded = true;
}

// Requires rewardedInterstitialAd to be set, since it is dereferenced without a check. Three of
// the events have two stages: a raw log line on the raising thread, then a handler passed through
// on_main.
void AdmobAdsManager::attach_rewarded_interstitial_handlers() {
  SdkRewardedInterstitial& ad = *rewardedInterstitialAd;
  auto failed = on_main<>([](AdmobAdsManager& m) { m.HandleAdFailedToPresent(); });
  // The wrapper is captured by value because the local goes out of scope when this method returns,
  // long before the event fires.
  ad.FailedToPresent += [failed](const SdkLoadFailure&) {
    Logging::Log(kFailedToPresentRaw);
    failed();
  };
  auto presented = on_main<>([](AdmobAdsManager& m) { m.HandleAdDidPresent(); });
  ad.Presented += [presented] {
    Logging::Log(kPresentedRaw);
    presented();
  };
  auto dismissed = on_main<>([](AdmobAdsManager& m) { m.HandleAdDidDismiss(); });
  ad.Dismissed += [dismissed] {
    Logging::Log(kDismissedRaw);
    dismissed();
  };
  // Logs and touches no manager state, so it needs no on_main.
  ad.Paid += [](const SdkAdValue&) { Logging::Log(kPaidRaw); };
}

void AdmobAdsManager::HandleAdFailedToPresent() {
  riAdStatus = AdLoadingStatus::NotLoaded;
  Logging::Log(kFailedToShowLine);
}

void AdmobAdsManager::HandleAdDidPresent() {
  riAdStatus = AdLoadingStatus::NotLoaded;
  // From here IsRewardedInterstitialAdReady answers false, which opens the way for the next load.
  rewardedInterstitialLoaded = false;
  Logging::Log(kDisplayedLine);
  AdmobGA_Helper::GA_Log(E::RewardedInterstitialAdDisplayed);
}

void AdmobAdsManager::HandleAdDidDismiss() {
  riAdStatus = AdLoadingStatus::NotLoaded;
  Logging::Log(kClosedLine);
  AdmobGA_Helper::GA_Log(E::RewardedInterstitialAdClosed);
  // Queued from inside the drain, so it runs on the next frame.
  if (MobileAdsSdk* s = sdk()) {
    // pay_reward reads the stored callback when this runs, not when it is queued, so a show call
    // made in between would change who is paid.
    s->SdkRunOnMainThread([] {
      Logging::Log(kRewardLine);
      pay_reward();
      AdmobGA_Helper::GA_Log(E::RewardedInterstitialAdReward);
    });
  }
}

void AdmobAdsManager::ShowRewardedInterstitialAd(RewardUserDelegate onReward) {
  Logging::Log(kShowLine);
  // The same field serves the rewarded video, so a show call of either format replaces the other's
  // callback.
  NotifyReward = std::move(onReward);
  AdmobGA_Helper::GA_Log(E::ShowRewardedInterstitialAd);
  // With no ad held, the show call has been logged and reported and the callback replaced, but
  // nothing is presented.
  if (!rewardedInterstitialAd) return;
  Logging::Log(kWillDisplayLine);
  AdmobGA_Helper::GA_Log(E::RewardedInterstitialAdWillDisplay);
  rewardedInterstitialAd->Show(&AdmobAdsManager::userEarnedRewardCallback);
  reset_double_reward();
}

// Does nothing with the SDK's reward; payment starts from HandleAdDidDismiss.
void AdmobAdsManager::userEarnedRewardCallback(const SdkReward&) {}

}  // namespace rr

// The rewarded video: a waterfall whose tier only moves down during a run; a closed ad is replaced
// and the next one requested at once; the memory gate does not apply. The reward callback is the
// one passed last to a show-with-reward call.
#include "ads/ad_manager/admob_ads_manager.hpp"
#include "ads/ad_manager/tier_flags.hpp"
#include "ads/analytics/admob_ga_helper.hpp"
#include "ads/analytics/logging.hpp"
#include "ads/mediation/constantss.hpp"
#include "flow/progress/preference_keys.hpp"
#include "platform/engine/engine.hpp"

namespace rr {

namespace {

using E = AdmobGAEvents;
using Tier = AdmobAdsManager::Tier;

// Runs rewarded videos down three tiers and pays the viewer. LoadRewardedVideo requests the
// current tier and arms the hook of the one below; a failure at H or M shifts the flags and
// invokes that hook, which leads back into LoadRewardedVideo. ShowRewardedVideo stores the reward
// callback, and the earned event runs it through pay_reward, which the rewarded interstitial uses
// as well. A close builds a fresh ad for the same tier and loads it. Apart from the failed load,
// the handlers leave the flags alone, and all of them ignore a tier whose flag is down.
struct RadTexts {
  const char* request;
  E request_event;
  const char* show;
  E show_event;
  const char* will_display;
  E will_display_event;
  const char* loaded;
  E loaded_event;
  // A prefix: the SDK's failure text follows the separator.
  const char* no_inventory;
  E no_inventory_event;
  const char* displayed;
  E displayed_event;
  const char* reward;
  E reward_event;
  const char* closed;
  E closed_event;
};

// Indexed by tier_index, so the rows must keep the numeric order of Tier. Each row pairs a log
// line with its event, field by field as declared above.
constexpr RadTexts kRad[3] = {
    {"XJ >> Admob:rad:LoadRequest_H_Ecpm", E::LoadRewardedAd_H_Ecpm, "XJ >> Admob:rad:ShowCall",
     E::ShowRewardedAd_H_Ecpm, "XJ >> Admob:rad:WillDisplay", E::RewardedAdWillDisplay_H_Ecpm,
     "XJ >> Admob:rad:Loaded_H_Ecpm", E::RewardedAdLoaded_H_Ecpm,
     "XJ >> Admob:rad:NoInventory_H_Ecpm :: ", E::RewardedAdNoInventory_H_ECPM,
     "XJ >> Admob:rad:Displayed_H_Ecpm", E::RewardedAdDisplayed_H_Ecpm,
     "XJ >> give reward to user after watching rAd_H_Ecpm", E::RewardedAdReward_H_ECPM,
     "XJ >> Admob:rad:Closed_H_Ecpm", E::RewardedAdClosed_H_ECPM},
    {"XJ >> Admob:rad:LoadRequest_M_Ecpm", E::LoadRewardedAd_M_Ecpm,
     "XJ >> Admob:rad:ShowCall_M_Ecpm", E::ShowRewardedAd_M_Ecpm,
     "XJ >> Admob:rad:WillDisplay_M_Ecpm", E::RewardedAdWillDisplay_M_Ecpm,
     "XJ >> Admob:rad:Loaded_M_Ecpm", E::RewardedAdLoaded_M_Ecpm,
     "XJ >> Admob:rad:NoInventory_M_Ecpm :: ", E::RewardedAdNoInventory_M_ECPM,
     "XJ >> Admob:rad:Displayed_M_Ecpm", E::RewardedAdDisplayed_M_Ecpm,
     "XJ >> give reward to user after watching rAd_M_Ecpm", E::RewardedAdReward_M_ECPM,
     "XJ >> Admob:rad:Closed", E::RewardedAdClosed_M_ECPM},
    {"XJ >> Admob:rad:LoadRequest_L_Ecpm", E::LoadRewardedAd_L_Ecpm,
     "XJ >> Admob:rad:ShowCall_L_Ecpm", E::ShowRewardedAd_L_Ecpm,
     "XJ >> Admob:rad:WillDisplay_L_Ecpm", E::RewardedAdWillDisplay_L_Ecpm,
     "XJ >> Admob:rad:Loaded_L_Ecpm", E::RewardedAdLoaded_L_Ecpm,
     "XJ >> Admob:rad:NoInventory_L_Ecpm :: ", E::RewardedAdNoInventory_L_ECPM,
     "XJ >> Admob:rad:Displayed_L_ecpm", E::RewardedAdDisplayed_L_Ecpm,
     "XJ >> give reward to user after watching rAd_L_Ecpm", E::RewardedAdReward_L_ECPM,
     "XJ >> Admob:rad:Closed_L_Ecpm", E::RewardedAdClosed_L_ECPM},
};
constexpr const char* kFailedToShowLine = "XJ >> Admob:rad:FailedToShow";
constexpr const char* kBindMediumLine = "XJ >>BindRewarded2";

// The result holds references to the static flags; changing f.h in a handler changes
// RewardVideo_High_ECPM itself.
TierFlags flags() {
  return {AdmobAdsManager::RewardVideo_High_ECPM, AdmobAdsManager::RewardVideo_Medium_Ecpm,
          AdmobAdsManager::RewardVideo_Low_Ecpm};
}

}  // namespace

// Gives out the slot by reference, which lets the close handler replace the ad in place.
std::shared_ptr<SdkRewarded>& AdmobAdsManager::rewarded_of(Tier t) {
  return t == Tier::H   ? rewardBasedVideoHighEcpm
         : t == Tier::M ? rewardBasedVideoMediumEcpm
                        : rewardBasedVideoLowEcpm;
}

// Asks the current tier's ad, or L's if no flag is set; an empty slot means not ready.
bool AdmobAdsManager::IsRewardedAdReady() {
  const auto& ad = rewarded_of(flags().current_or_low());
  return ad && ad->IsLoaded();
}

void AdmobAdsManager::LoadRewardedVideo() {
  // The readiness and Loading checks make repeated calls harmless: a second call neither replaces
  // a loaded ad nor starts a parallel request.
  if (!isAdmobInitialized || IsRewardedAdReady() || rAdStatus == AdLoadingStatus::Loading ||
      Constantss::adsRemoteConfigStatus == "0" || !online())
    return;
  const std::optional<Tier> tier = flags().current();
  if (!tier) return;
  const Hook::Entry self = entry(&AdmobAdsManager::LoadRewardedVideo);
  // Keeps the entry on one hook at a time. At H it sits on the medium hook and is off the low one;
  // at M it is the other way round; at L the hooks are left as they are.
  if (*tier == Tier::H) {
    RewardVideoMediumECPM.add(self);
    RewardVideoLowECPM.remove(self);
  } else if (*tier == Tier::M) {
    // After a failure at H, this runs from inside RewardVideoMediumECPM.invoke(), so the entry
    // leaves the hook while that hook is being invoked. Hook has to tolerate this.
    RewardVideoMediumECPM.remove(self);
    RewardVideoLowECPM.add(self);
  }
  const RadTexts& x = kRad[tier_index(*tier)];
  Logging::Log(x.request);
  AdmobGA_Helper::GA_Log(x.request_event);
  std::shared_ptr<SdkRewarded>& ad = rewarded_of(*tier);
  if (!ad) {
    Logging::Log("Ad manager: no rewarded object for the tier; the request is dropped");
    // The status is still unchanged at this point, so the dropped request does not block later
    // ones.
    return;
  }
  attach_rewarded_handlers(*tier);
  ad->Load(SdkRequest{});
  rAdStatus = AdLoadingStatus::Loading;
}

void AdmobAdsManager::attach_rewarded_handlers(Tier t) {
  // One mark per tier, tied to the object now in the slot. It stops a repeated load of that object
  // from subscribing the handlers again, which would pay a reward twice.
  bool& bound = rewarded_bound_[tier_index(t)];
  std::shared_ptr<SdkRewarded>& ad = rewarded_of(t);
  if (bound || !ad) return;
  bound = true;
  if (t == Tier::M) Logging::Log(kBindMediumLine);
  // Each handler keeps its own tier, so it can compare the ad that raised the event with the flags
  // as they stand when it runs.
  ad->Loaded += on_main<>([t](AdmobAdsManager& m) { m.on_rewarded_loaded(t); });
  ad->FailedToLoad += on_main<const SdkLoadFailure&>(
      [t](AdmobAdsManager& m, const SdkLoadFailure& f) { m.on_rewarded_failed(t, f); });
  ad->Opening += on_main<>([t](AdmobAdsManager& m) { m.on_rewarded_opening(t); });
  ad->FailedToShow += on_main<const SdkLoadFailure&>(
      [t](AdmobAdsManager& m, const SdkLoadFailure&) { m.on_rewarded_failed_to_show(t); });
  ad->UserEarnedReward += on_main<const SdkReward&>(
      [t](AdmobAdsManager& m, const SdkReward&) { m.on_rewarded_earned(t); });
  ad->Closed += on_main<>([t](AdmobAdsManager& m) { m.on_rewarded_closed(t); });
}

void AdmobAdsManager::ShowRewardedVideo(RewardUserDelegate onReward) {
  const std::optional<Tier> tier = flags().current();
  if (!tier) return;
  const RadTexts& x = kRad[tier_index(*tier)];
  Logging::Log(x.show);
  // Stored before the ad is checked, so a show call that displays nothing still replaces the
  // earlier callback. With no tier set, the method has already returned and the old callback
  // stays.
  NotifyReward = std::move(onReward);
  AdmobGA_Helper::GA_Log(x.show_event);
  std::shared_ptr<SdkRewarded>& ad = rewarded_of(*tier);
  if (!ad || !ad->IsLoaded()) return;
  Logging::Log(x.will_display);
  AdmobGA_Helper::GA_Log(x.will_display_event);
  ad->Show();
  PreferenceStore& prefs = engine().prefs();
  // Reached only after Show was called. A marker of 1 is reset to 0 and other values are left
  // alone; if no ad was loaded, the 1 survives for a later show.
  if (prefs.get_int(keys::kShowing2XRewarded) == 1) prefs.set_int(keys::kShowing2XRewarded, 0);
}

void AdmobAdsManager::on_rewarded_loaded(Tier t) {
  if (!flags().is_set(t)) return;
  const Hook::Entry self = entry(&AdmobAdsManager::LoadRewardedVideo);
  // The tier has delivered, so its fallback is disarmed; left on the hook, the entry would still
  // be there for a later invoke.
  if (t == Tier::H) RewardVideoMediumECPM.remove(self);
  if (t == Tier::M) RewardVideoLowECPM.remove(self);
  rAdStatus = AdLoadingStatus::Loaded;
  const RadTexts& x = kRad[tier_index(t)];
  Logging::Log(x.loaded);
  AdmobGA_Helper::GA_Log(x.loaded_event);
}

void AdmobAdsManager::on_rewarded_failed(Tier t, const SdkLoadFailure& failure) {
  TierFlags f = flags();
  if (!f.is_set(t)) return;
  // Set before a hook is invoked, because LoadRewardedVideo turns back while the status is
  // Loading.
  rAdStatus = AdLoadingStatus::NoInventory;
  const RadTexts& x = kRad[tier_index(t)];
  Logging::Log(x.no_inventory + failure.text());
  AdmobGA_Helper::GA_Log(x.no_inventory_event);
  // The flags move before the hook runs, so the nested load already sees the lower tier: 1, 0, 0
  // becomes 0, 1, 0 and then 0, 0, 1. A failure at L changes no flag and starts nothing; the next
  // call asks L again.
  if (t == Tier::H) {
    f.h = false;
    f.m = true;
    if (!RewardVideoMediumECPM.empty()) RewardVideoMediumECPM.invoke();
  } else if (t == Tier::M) {
    f.m = false;
    f.l = true;
    if (!RewardVideoLowECPM.empty()) RewardVideoLowECPM.invoke();
  }
}

void AdmobAdsManager::on_rewarded_opening(Tier t) {
  if (!flags().is_set(t)) return;
  const Hook::Entry self = entry(&AdmobAdsManager::LoadRewardedVideo);
  if (t == Tier::H) RewardVideoMediumECPM.remove(self);
  if (t == Tier::M) RewardVideoLowECPM.remove(self);
  rAdStatus = AdLoadingStatus::NotLoaded;
  const RadTexts& x = kRad[tier_index(t)];
  Logging::Log(x.displayed);
  AdmobGA_Helper::GA_Log(x.displayed_event);
}

// Records that nothing is loaded and keeps the tier. It neither requests nor replaces an ad.
void AdmobAdsManager::on_rewarded_failed_to_show(Tier t) {
  if (!flags().is_set(t)) return;
  rAdStatus = AdLoadingStatus::NotLoaded;
  Logging::Log(kFailedToShowLine);
}

void AdmobAdsManager::on_rewarded_earned(Tier t) {
  if (!flags().is_set(t)) return;
  const RadTexts& x = kRad[tier_index(t)];
  const Hook::Entry self = entry(&AdmobAdsManager::LoadRewardedVideo);
  if (t == Tier::M) RewardVideoLowECPM.remove(self);
  Logging::Log(x.reward);
  // The callback runs before the reward event is reported, and it may itself start another show.
  pay_reward();
  AdmobGA_Helper::GA_Log(x.reward_event);
  if (t == Tier::H) RewardVideoMediumECPM.remove(self);
}

void AdmobAdsManager::on_rewarded_closed(Tier t) {
  if (!flags().is_set(t)) return;
  const Hook::Entry self = entry(&AdmobAdsManager::LoadRewardedVideo);
  // The old entries must go before the load at the end, which arms the hook anew; removing them
  // afterwards would leave an H or M request without its fallback.
  if (t == Tier::H) RewardVideoMediumECPM.remove(self);
  if (t == Tier::M) RewardVideoLowECPM.remove(self);
  // Resets the status before the final load, which would be refused if it still read Loading.
  rAdStatus = AdLoadingStatus::NotLoaded;
  const RadTexts& x = kRad[tier_index(t)];
  Logging::Log(x.closed);
  AdmobGA_Helper::GA_Log(x.closed_event);
  const AdmobId& id = ADMOB_ID();
  const std::string& unit = t == Tier::H   ? id.ADMOB_REWARDED_AD_ID_High_ECPM
                            : t == Tier::M ? id.ADMOB_REWARDED_AD_ID_Medium_ECPM
                                           : id.ADMOB_REWARDED_AD_ID_Low_ECPM;
  if (MobileAdsSdk* s = sdk()) rewarded_of(t) = s->CreateRewarded(unit);
  // Has to be cleared before the load below, since that load binds the handlers; with the mark
  // still set, the new ad would raise events that no one hears.
  rewarded_bound_[tier_index(t)] = false;
  // The flags have not changed, so this asks the same tier again: a close at M leads to another M
  // request.
  LoadRewardedVideo();
}

// Does nothing if no callback was given. The callback stays stored after the call until the next
// show call replaces it.
void AdmobAdsManager::pay_reward() {
  // A copy runs: a callback that shows another rewarded ad replaces the stored one mid-call.
  const RewardUserDelegate pay = NotifyReward;
  if (pay) pay();
}

}  // namespace rr

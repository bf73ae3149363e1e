// The video interstitial: the interstitial's waterfall, except that its tier only ever moves down
// (neither a fill nor a close brings it back to H) and a closed tier's replacement gets its
// handlers at once.
#include "ads/ad_manager/admob_ads_manager.hpp"
#include "ads/ad_manager/log_and_report.hpp"
#include "ads/ad_manager/tier_flags.hpp"
#include "ads/analytics/admob_ga_helper.hpp"
#include "ads/analytics/logging.hpp"
#include "ads/mediation/constantss.hpp"

namespace rr {

namespace {

using E = AdmobGAEvents;
using Tier = AdmobAdsManager::Tier;

// Loads and shows video ads from three tiers, using interstitial objects with flags, hooks and a
// status of their own. LoadVideo requests the current tier and hooks itself to the next; a failure
// at H or M lowers the flags and invokes that hook to try again. ShowVideo presents the current ad
// if it is loaded, and the close handler builds its replacement but does not load it. The opening
// and close handlers also maintain the isAdPlaying flag shared with the interstitial.
struct VadTexts {
  const char* request;
  E request_event;
  const char* show;
  E show_event;
  const char* will_display;
  E will_display_event;
  // The loaded, no-inventory and closed steps store just an event here, because their log lines
  // are the same for all tiers and stand below as constants.
  E loaded_event;
  E no_inventory_event;
  const char* displayed;
  E displayed_event;
  E closed_event;
};

// Row order must follow the numeric values of Tier, since tier_index picks the row.
constexpr VadTexts kVad[3] = {
    {"XJ >> Admob:vad:LoadRequest_H_ECPM", E::LoadVideoAd_High_ECPM,
     "XJ >> Admob:vad:ShowCall_H_Ecpm", E::ShowVideoAd_H_ECPM, "XJ >> Admob:vad:WillDisplay",
     E::VideoAdWillDisplay_H_ECPM, E::VideoAdLoaded_H_ECPM, E::VideoAdNoInventory_H_ECPM,
     "XJ >> Admob:vad:Displayed_H_ECPM", E::VideoAdDisplayed_H_ECPM, E::VideoAdClosed_High_ECPM},
    {"XJ >> Admob:vad:LoadRequest_M_ECPM", E::LoadVideoAd_Medium_ECPM,
     "XJ >> Admob:vad:ShowCall_M_Ecpm", E::ShowVideoAd_M_ECPM, "XJ >> Admob:vad:WillDisplay_M_Ecpm",
     E::VideoAdWillDisplay_M_ECPM, E::VideoAdLoaded_M_ECPM, E::VideoAdNoInventory_M_ECPM,
     "XJ >> Admob:vad:Displayed", E::VideoAdDisplayed_M_ECPM, E::VideoAdClosed_Medium_ECPM},
    {"XJ >> Admob:vad:LoadRequest_L_ECPM", E::LoadVideoAd_Low_ECPM,
     "XJ >> Admob:vad:ShowCall_L_Ecpm", E::ShowVideoAd_L_ECPM, "XJ >> Admob:vad:WillDisplay_L_Ecpm",
     E::VideoAdWillDisplay_L_ECPM, E::VideoAdLoaded_L_ECPM, E::VideoAdNoInventory_L_ECPM,
     "XJ >> Admob:vad:Displayed", E::VideoAdDisplayed_L_ECPM, E::VideoAdClosed_Low_ECPM},
};
constexpr const char* kLoadedLine = "XJ >> Admob:vad:Loaded";
// The failure text is appended; the tier shows up in the analytics event, not in this line.
constexpr const char* kNoInventoryPrefix = "XJ >> Admob:vad:NoInventory :: ";
constexpr const char* kClosedLine = "XJ >> Admob:vad:Closed";

// Returns references, so the failure handler's writes through its local f reach the static flags.
TierFlags flags() {
  return {AdmobAdsManager::Video_High_Ecpm, AdmobAdsManager::Video_Medium_Ecpm,
          AdmobAdsManager::Video_Low_Ecpm};
}

}  // namespace

// Returns a reference to the slot so that a close can store the replacement there.
std::shared_ptr<SdkInterstitial>& AdmobAdsManager::video_of(Tier t) {
  return t == Tier::H ? videoAd : (t == Tier::M ? videoAd2 : videoAd3);
}

// With all flags down, L's ad is asked. A null slot gives false.
bool AdmobAdsManager::IsVideoAdReady() {
  const auto& ad = video_of(flags().current_or_low());
  return ad && ad->IsLoaded();
}

void AdmobAdsManager::LoadVideo() {
  // The cheap way out for repeated calls: an ad that is ready or a request under way is left
  // alone.
  if (!isAdmobInitialized || IsVideoAdReady() || vAdStatus == AdLoadingStatus::Loading ||
      Constantss::adsRemoteConfigStatus == "0" || adsStatus == AdType::NOAds || !online())
    return;
  const std::optional<Tier> tier = flags().current();
  if (!tier) return;
  const VadTexts& x = kVad[tier_index(*tier)];
  Logging::Log(x.request);
  // The hook is filled before the load starts, so the fallback is in place when the failure
  // arrives. At L there is no lower tier to arm.
  if (*tier == Tier::H) videomediumEcpm.add(entry(&AdmobAdsManager::LoadVideo));
  if (*tier == Tier::M) videoLowEcpm.add(entry(&AdmobAdsManager::LoadVideo));
  AdmobGA_Helper::GA_Log(x.request_event);
  std::shared_ptr<SdkInterstitial>& ad = video_of(*tier);
  if (!ad) {
    Logging::Log("Ad manager: no video object for the tier; the request is dropped");
    // Returns with vAdStatus unchanged, so the next call is not mistaken for a second request.
    return;
  }
  // Binds on the first load of the slot's object; after a close the replacement is already bound,
  // and this call returns early.
  attach_video_handlers(*tier);
  ad->Load(SdkRequest{});
  vAdStatus = AdLoadingStatus::Loading;
}

void AdmobAdsManager::attach_video_handlers(Tier t) {
  bool& bound = video_bound_[tier_index(t)];
  std::shared_ptr<SdkInterstitial>& ad = video_of(t);
  // Without the mark, reloading the same object after a failure would subscribe again and handle
  // each event twice.
  if (bound || !ad) return;
  bound = true;
  ad->Loaded += on_main<>([t](AdmobAdsManager& m) { m.on_video_loaded(t); });
  ad->FailedToLoad += on_main<const SdkLoadFailure&>(
      [t](AdmobAdsManager& m, const SdkLoadFailure& f) { m.on_video_failed(t, f); });
  ad->Opening += on_main<>([t](AdmobAdsManager& m) { m.on_video_opening(t); });
  ad->Closed += on_main<>([t](AdmobAdsManager& m) { m.on_video_closed(t); });
}

// The show call is reported even when no ad is loaded; the will-display report marks the calls
// that reach the SDK.
void AdmobAdsManager::ShowVideo() {
  const std::optional<Tier> tier = flags().current();
  if (!tier) return;
  const VadTexts& x = kVad[tier_index(*tier)];
  log_and_report(x.show, x.show_event);
  std::shared_ptr<SdkInterstitial>& ad = video_of(*tier);
  if (ad && ad->IsLoaded()) {
    log_and_report(x.will_display, x.will_display_event);
    ad->Show();
  }
}

void AdmobAdsManager::on_video_loaded(Tier t) {
  // Only H is checked against its flag; a fill from M or L is accepted whatever the flags say. The
  // flags stay as they are, so the next request goes to the same tier.
  if (t == Tier::H && !flags().h) return;
  vAdStatus = AdLoadingStatus::Loaded;
  log_and_report(kLoadedLine, kVad[tier_index(t)].loaded_event);
  if (t == Tier::H) videomediumEcpm.remove(entry(&AdmobAdsManager::LoadVideo));
  if (t == Tier::M) videoLowEcpm.remove(entry(&AdmobAdsManager::LoadVideo));
}

void AdmobAdsManager::on_video_failed(Tier t, const SdkLoadFailure& failure) {
  TierFlags f = flags();
  // A failure from H or M counts only while that tier's flag is up, so a late one cannot move the
  // flags again. L is let through unchecked.
  if ((t == Tier::H && !f.h) || (t == Tier::M && !f.m)) return;
  // Must precede the hooks, whose LoadVideo call would otherwise stop at the Loading check.
  vAdStatus = AdLoadingStatus::NoInventory;
  Logging::Log(kNoInventoryPrefix + failure.text());
  AdmobGA_Helper::GA_Log(kVad[tier_index(t)].no_inventory_event);
  // Flags 1, 0, 0 become 0, 1, 0 after H fails and 0, 0, 1 after M fails, each before its hook
  // runs. At L neither branch applies, so L stays current and is asked again on the next call.
  if (t == Tier::H) {
    f.h = false;
    f.m = true;
    if (!videomediumEcpm.empty()) videomediumEcpm.invoke();
  } else if (t == Tier::M) {
    f.h = false;
    f.m = false;
    f.l = true;
    if (!videoLowEcpm.empty()) videoLowEcpm.invoke();
  }
}

void AdmobAdsManager::on_video_opening(Tier t) {
  // An H opening with its flag down changes nothing, not even isAdPlaying; M and L openings always
  // count.
  if (t == Tier::H && !flags().h) return;
  vAdStatus = AdLoadingStatus::NotLoaded;
  const VadTexts& x = kVad[tier_index(t)];
  log_and_report(x.displayed, x.displayed_event);
  Constantss::isAdPlaying = true;
}

void AdmobAdsManager::on_video_closed(Tier t) {
  TierFlags f = flags();
  // The replacement depends on the tier's flag (the low tier has none); the bookkeeping after it
  // runs for every close.
  const bool own_tier = t == Tier::L || f.is_set(t);
  if (own_tier) {
    const AdmobId& id = ADMOB_ID();
    const std::string& unit = t == Tier::H   ? id.ADMOB_VIDEO_AD_ID_HIGH_ECPM
                              : t == Tier::M ? id.ADMOB_VIDEO_AD_ID_MEDIUM_ECPM
                                             : id.ADMOB_VIDEO_AD_ID_LOW_ECPM;
    std::shared_ptr<SdkInterstitial>& ad = video_of(t);
    // The old ad is destroyed before its slot is overwritten, while the pointer to it is still at
    // hand.
    if (ad) ad->Destroy();
    if (MobileAdsSdk* s = sdk()) ad = s->CreateInterstitial(unit);
    // Clear this first: attach_video_handlers returns at once while the mark is set, and the new
    // ad would be left without handlers.
    video_bound_[tier_index(t)] = false;
    if (t == Tier::H) {
      attach_video_handlers(t);
      videomediumEcpm.remove(entry(&AdmobAdsManager::LoadVideo));
    } else if (t == Tier::M) {
      videoLowEcpm.remove(entry(&AdmobAdsManager::LoadVideo));
      attach_video_handlers(t);
    } else {
      attach_video_handlers(t);
    }
  }
  // Set after the replacement step, which does not read the status. No load is started here; the
  // next LoadVideo call passes the Loading check and uses the new object.
  vAdStatus = AdLoadingStatus::NotLoaded;
  log_and_report(kClosedLine, kVad[tier_index(t)].closed_event);
  Constantss::isAdPlaying = false;
}

}  // namespace rr

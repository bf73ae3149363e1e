// The interstitial: one request at a time down tiers H, M, L; the tier that delivered shows; a
// close (or an exhausted L tier) brings the next request back to H.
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

// Loads, shows and replaces the interstitials of three tiers, steered by three shared flags and by
// iAdStatus. LoadInterstitial takes the first tier whose flag is set, puts itself on the next
// tier's hook, binds the ad's events and starts the load. A failure at H or M moves the flags down
// a tier and invokes that hook, which brings control back into LoadInterstitial; a fill takes the
// entry off again. ShowInterstitial displays the current tier's ad if it is loaded, and the close
// handler swaps in a new ad object that waits for the next load call.
struct IadTexts {
  const char* request;
  E request_event;
  const char* show;
  E show_event;
  const char* will_display;
  E will_display_event;
  const char* loaded;
  E loaded_event;
  // Ends in a separator because the failure text is appended to it.
  const char* no_inventory;
  E no_inventory_event;
  const char* displayed;
  E displayed_event;
  const char* closed;
  E closed_event;
};

// Rows are picked by tier_index, so their order must match the numeric values of Tier. H and L
// share one will-display line; there the event tells the two apart.
constexpr IadTexts kIad[3] = {
    {"XJ >> Admob:iad:LoadRequest_H_Ecpm", E::LoadInterstitialHighAd,
     "XJ >> Admob:iad:ShowCall_H_Ecpm", E::ShowInterstitialAdHigh, "XJ >> Admob:iad:WillDisplay",
     E::InterstitialAdWillDisplayHigh, "XJ >> Admob:iad:Loaded_H_Ecpm", E::InterstitialAdLoadedHigh,
     "XJ >> Admob:iad:NoInventory_H_Ecpm :: ", E::InterstitialAdNoInventoryHigh,
     "XJ >> Admob:iad:Displayed_H_Ecpm", E::InterstitialAdDisplayedHigh,
     "XJ >> Admob:iad:Closed_H_Ecpm", E::InterstitialAdClosed_High_ECPM},
    {"XJ >> Admob:iad:LoadRequest_M_Ecpm", E::LoadInterstitialMediumAd,
     "XJ >> Admob:iad:ShowCall_M_Ecmp", E::ShowInterstitialAdMedium,
     "XJ >> Admob:iad:WillDisplay_M_Ecpm", E::InterstitialAdWillDisplayMedium,
     "XJ >> Admob:iad:Loaded_M_Ecpm", E::InterstitialAdLoadedMedium,
     "XJ >> Admob:iad:NoInventory_M_Ecpm :: ", E::InterstitialAdNoInventoryMedium,
     "XJ >> Admob:iad:Displayed_M_Ecpm", E::InterstitialAdDisplayedMedium,
     "XJ >> Admob:iad:Closed_M_Ecpm", E::InterstitialAdClosed_Medium_ECPM},
    {"XJ >> Admob:iad:LoadRequest_L_Ecpm", E::LoadInterstitialLowAd,
     "XJ >> Admob:iad:ShowCall_L_Ecmp", E::ShowInterstitialAdLow, "XJ >> Admob:iad:WillDisplay",
     E::InterstitialAdWillDisplayLow, "XJ >> Admob:iad:Loaded_L_Ecpm", E::InterstitialAdLoadedLow,
     "XJ >> Admob:iad:NoInventory_L_Ecpm :: ", E::InterstitialAdNoInventorylow,
     "XJ >> Admob:iad:Displayed_L_Ecpm", E::InterstitialAdDisplayedLow,
     "XJ >> Admob:iad:Closed_L_Ecpm", E::InterstitialAdClosed_Low_ECPM},
};
constexpr const char* kOfflineShowLine = "XJ >> Admob:iad:ShowCall:Offline";
constexpr const char* kMissingObjectLine = "Ad manager: no interstitial object for the tier; ";

// Binds references to the manager's static flags, so a write through a local TierFlags changes the
// shared state. The order must be h, m, l: all three are bools, and a swap would still compile.
TierFlags flags() {
  return {AdmobAdsManager::Interstitial_High, AdmobAdsManager::Interstitial_Medium,
          AdmobAdsManager::Interstitial_Low};
}

}  // namespace

// Returns the slot itself, not a copy of the pointer, so that the close handler can put a new ad
// into it.
std::shared_ptr<SdkInterstitial>& AdmobAdsManager::interstitial_of(Tier t) {
  return t == Tier::H ? interstitial : (t == Tier::M ? interstitial2 : interstitial3);
}

// With no flag set, L's object answers. An empty slot counts as not ready.
bool AdmobAdsManager::IsInterstitialAdReady() {
  const auto& ad = interstitial_of(flags().current_or_low());
  return ad && ad->IsLoaded();
}

void AdmobAdsManager::LoadInterstitial() {
  // A loaded ad or a request in flight ends the call, so one tier at a time is asked.
  if (!isAdmobInitialized || IsInterstitialAdReady() || iAdStatus == AdLoadingStatus::Loading ||
      Constantss::adsRemoteConfigStatus == "0" || adsStatus == AdType::NOAds || !online())
    return;
  // Unlike the readiness check, this does not fall back to L: with no flag set, nothing is
  // requested.
  const std::optional<Tier> tier = flags().current();
  if (!tier) return;
  const IadTexts& x = kIad[tier_index(*tier)];
  Logging::Log(x.request);
  // Arms the fallback before the request goes out: if H fails, invoking this hook runs
  // LoadInterstitial again with M as the current tier. L has no tier below it and arms nothing.
  if (*tier == Tier::H) mediumECPM.add(entry(&AdmobAdsManager::LoadInterstitial));
  if (*tier == Tier::M) lowEcpm.add(entry(&AdmobAdsManager::LoadInterstitial));
  AdmobGA_Helper::GA_Log(x.request_event);
  std::shared_ptr<SdkInterstitial>& ad = interstitial_of(*tier);
  if (!ad) {
    Logging::Log(std::string(kMissingObjectLine) + "the request is dropped");
    // Leaves before iAdStatus becomes Loading; otherwise the gate above would turn away later
    // calls although no request is pending.
    return;
  }
  attach_interstitial_handlers(*tier);
  ad->Load(SdkRequest{});
  iAdStatus = AdLoadingStatus::Loading;
}

void AdmobAdsManager::attach_interstitial_handlers(Tier t) {
  bool& bound = interstitial_bound_[tier_index(t)];
  std::shared_ptr<SdkInterstitial>& ad = interstitial_of(t);
  // The same object is loaded again after a failure, and a second subscription would run each
  // handler twice per event. An empty slot leaves the mark unset, so a later call can still bind.
  if (bound || !ad) return;
  bound = true;
  // The tier is captured by value, so an event is credited to the ad that raised it even if the
  // flags have moved on since.
  ad->Loaded += on_main<>([t](AdmobAdsManager& m) { m.on_interstitial_loaded(t); });
  ad->FailedToLoad += on_main<const SdkLoadFailure&>(
      [t](AdmobAdsManager& m, const SdkLoadFailure& f) { m.on_interstitial_failed(t, f); });
  ad->Opening += on_main<>([t](AdmobAdsManager& m) { m.on_interstitial_opening(t); });
  ad->Closed += on_main<>([t](AdmobAdsManager& m) { m.on_interstitial_closed(t); });
}

void AdmobAdsManager::ShowInterstitial() {
  if (!isAdmobInitialized) return;
  const std::optional<Tier> tier = flags().current();
  if (!tier) return;
  const IadTexts& x = kIad[tier_index(*tier)];
  // Being offline changes what is reported, not what happens: an ad that is already loaded still
  // shows.
  if (online()) {
    log_and_report(x.show, x.show_event);
  } else {
    log_and_report(kOfflineShowLine, E::InterstialOffline);
  }
  std::shared_ptr<SdkInterstitial>& ad = interstitial_of(*tier);
  if (ad && ad->IsLoaded()) {
    log_and_report(x.will_display, x.will_display_event);
    ad->Show();
  }
}

void AdmobAdsManager::on_interstitial_loaded(Tier t) {
  TierFlags f = flags();
  // A fill for a tier whose flag is down is ignored and leaves iAdStatus as it was.
  if (!f.is_set(t)) return;
  iAdStatus = AdLoadingStatus::Loaded;
  const IadTexts& x = kIad[tier_index(t)];
  log_and_report(x.loaded, x.loaded_event);
  if (t == Tier::H) mediumECPM.remove(entry(&AdmobAdsManager::LoadInterstitial));
  if (t == Tier::M) lowEcpm.remove(entry(&AdmobAdsManager::LoadInterstitial));
  // Leaves the tier that delivered as the only one set, so readiness and show both look at this
  // ad.
  f.only(t);
}

// Walks the flags down. Starting from h, m, l = 1, 0, 0, a failure at H gives 0, 1, 0, one at M
// gives 0, 0, 1, and one at L gives 1, 0, 0 again.
void AdmobAdsManager::on_interstitial_failed(Tier t, const SdkLoadFailure& failure) {
  TierFlags f = flags();
  if (!f.is_set(t)) return;
  // Must come before the hooks run: they call LoadInterstitial, which returns at once while the
  // status is Loading.
  iAdStatus = AdLoadingStatus::NoInventory;
  const IadTexts& x = kIad[tier_index(t)];
  Logging::Log(x.no_inventory + failure.text());
  AdmobGA_Helper::GA_Log(x.no_inventory_event);
  switch (t) {
    case Tier::H:
      f.h = false;
      f.m = true;
      if (!mediumECPM.empty()) mediumECPM.invoke();
      break;
    case Tier::M:
      f.only(Tier::L);
      if (!lowEcpm.empty()) lowEcpm.invoke();
      break;
    case Tier::L:
      // No hook is invoked here, so the round ends and H waits for the next outside call.
      f.only(Tier::H);
      break;
  }
}

void AdmobAdsManager::on_interstitial_opening(Tier t) {
  iAdStatus = AdLoadingStatus::NotLoaded;
  Constantss::isAdPlaying = true;
  TierFlags f = flags();
  const IadTexts& x = kIad[tier_index(t)];
  // The status and isAdPlaying change for any opening; the display report for H and M also needs
  // the tier's flag, while L reports without it.
  if (t == Tier::H && f.h) {
    AdmobGA_Helper::GA_Log(x.displayed_event);
    Logging::Log(x.displayed);
    mediumECPM.remove(entry(&AdmobAdsManager::LoadInterstitial));
  } else if (t == Tier::M && f.m) {
    AdmobGA_Helper::GA_Log(x.displayed_event);
    Logging::Log(x.displayed);
    lowEcpm.remove(entry(&AdmobAdsManager::LoadInterstitial));
  } else if (t == Tier::L) {
    AdmobGA_Helper::GA_Log(x.displayed_event);
    Logging::Log(x.displayed);
  }
}

void AdmobAdsManager::on_interstitial_closed(Tier t) {
  const IadTexts& x = kIad[tier_index(t)];
  AdmobGA_Helper::GA_Log(x.closed_event);
  // Cleared before the flag check, so a close from a tier that is no longer current still ends the
  // playing state.
  Constantss::isAdPlaying = false;
  iAdStatus = AdLoadingStatus::NotLoaded;
  TierFlags f = flags();
  if (!f.is_set(t)) return;
  const AdmobId& id = ADMOB_ID();
  const std::string& unit = t == Tier::H   ? id.ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM
                            : t == Tier::M ? id.ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM
                                           : id.ADMOB_INTERTITIAL_AD_ID_LOW_ECPM;
  if (t == Tier::M) lowEcpm.remove(entry(&AdmobAdsManager::LoadInterstitial));
  std::shared_ptr<SdkInterstitial>& ad = interstitial_of(t);
  if (ad) ad->Destroy();
  if (MobileAdsSdk* s = sdk()) ad = s->CreateInterstitial(unit);
  // The handlers belonged to the old object; clearing the mark lets the next load bind them to the
  // new one.
  interstitial_bound_[tier_index(t)] = false;
  if (t == Tier::H) mediumECPM.remove(entry(&AdmobAdsManager::LoadInterstitial));
  if (t == Tier::L) f.only(Tier::H);
  Logging::Log(x.closed);
  // Whatever tier was shown, the next request starts at H.
  f.only(Tier::H);
}

}  // namespace rr

// The three tiered full-screen formats (interstitial, video interstitial, rewarded video), built
// from one pattern: request the current tier, move down a tier (through the format's fallback
// hook) when a tier has no ad, show what the current tier holds, replace the shown tier's object
// when it closes. The formats differ only in the ways FullScreenRow lists.
#include "ads/ad_manager/admob_ads_manager.hpp"
#include "ads/ad_manager/log_and_report.hpp"
#include "ads/ad_manager/tier_flags.hpp"
#include "ads/analytics/admob_ga_helper.hpp"
#include "ads/analytics/logging.hpp"
#include "ads/mediation/constantss.hpp"
#include "platform/engine/engine.hpp"
#include "progress/preference_keys.hpp"

namespace rr {

namespace {

using E = AdmobGAEvents;
using Tier = AdmobAdsManager::Tier;

// One step of a format, per tier: its log line and its analytics event.
struct Step {
  const char* line[3];
  E event[3];
};

// The parts of a handler's work. A handler whose tier flag is clear skips the parts its guard
// covers and still does the others.
enum Part : uint8_t {
  kState = 1,     // the format's status and Constantss::isAdPlaying
  kLine = 2,      // its log line
  kEvent = 4,     // its analytics event
  kTierWork = 8,  // hooks, tier flags, ad objects, the reward, the next request
  kAll = 15,
};
struct Guard {
  bool tests[3];   // per tier: whether the handler tests its tier's flag
  uint8_t covers;  // what a clear flag skips
};
constexpr Guard kAlwaysTested = {{true, true, true}, kAll};

// A change to a format's three tier flags: -1 leaves a flag, 0 clears it, 1 sets it.
struct FlagChange {
  int8_t h, m, l;
};

struct FullScreenRow {
  const char* object_noun;  // names the format in the line of a request dropped for want of an ad
  Step request, show, will_display, loaded, no_inventory, displayed, reward, closed;
  const char* bind_line[3];         // written when a tier's handlers are attached; nullptr: none
  const char* offline_show_line;    // a show tests the network; nullptr: it does not
  const char* failed_to_show_line;  // nullptr: a failed show is not handled
  bool show_needs_init;             // a show before the SDK is ready does nothing
  bool memory_gate;                 // adsStatus NOAds blocks requests
  bool rewarded;                    // shows take the reward callback; the earned event pays it
  bool request_unhooks_other;       // a request also leaves the other tier's hook
  bool plays;                       // Constantss::isAdPlaying follows opening and closing
  bool fill_fixes_tier;             // a fill makes the delivering tier the only one
  bool opening_unhooks;             // an opening leaves the next tier's hook
  bool close_destroys;              // the closed tier's object is destroyed before replacing
  bool close_attaches_at_once;      // the replacement gets its handlers at once, not at a request
  bool close_resets_tier;           // a close brings the format back to H
  bool close_requests;              // a close requests the next ad
  FlagChange after_failure[3];
  Guard loaded_guard, failed_guard, opening_guard, closed_guard;
};

// The reward step of a format without a reward: never taken.
constexpr Step kNoStep = {{nullptr, nullptr, nullptr}, {}};

constexpr FullScreenRow kRows[3] = {
    {"interstitial",
     {{"XJ >> Admob:iad:LoadRequest_H_Ecpm", "XJ >> Admob:iad:LoadRequest_M_Ecpm",
       "XJ >> Admob:iad:LoadRequest_L_Ecpm"},
      {E::LoadInterstitialHighAd, E::LoadInterstitialMediumAd, E::LoadInterstitialLowAd}},
     {{"XJ >> Admob:iad:ShowCall_H_Ecpm", "XJ >> Admob:iad:ShowCall_M_Ecmp",
       "XJ >> Admob:iad:ShowCall_L_Ecmp"},
      {E::ShowInterstitialAdHigh, E::ShowInterstitialAdMedium, E::ShowInterstitialAdLow}},
     {{"XJ >> Admob:iad:WillDisplay", "XJ >> Admob:iad:WillDisplay_M_Ecpm",
       "XJ >> Admob:iad:WillDisplay"},
      {E::InterstitialAdWillDisplayHigh, E::InterstitialAdWillDisplayMedium,
       E::InterstitialAdWillDisplayLow}},
     {{"XJ >> Admob:iad:Loaded_H_Ecpm", "XJ >> Admob:iad:Loaded_M_Ecpm",
       "XJ >> Admob:iad:Loaded_L_Ecpm"},
      {E::InterstitialAdLoadedHigh, E::InterstitialAdLoadedMedium, E::InterstitialAdLoadedLow}},
     {{"XJ >> Admob:iad:NoInventory_H_Ecpm :: ", "XJ >> Admob:iad:NoInventory_M_Ecpm :: ",
       "XJ >> Admob:iad:NoInventory_L_Ecpm :: "},
      {E::InterstitialAdNoInventoryHigh, E::InterstitialAdNoInventoryMedium,
       E::InterstitialAdNoInventorylow}},
     {{"XJ >> Admob:iad:Displayed_H_Ecpm", "XJ >> Admob:iad:Displayed_M_Ecpm",
       "XJ >> Admob:iad:Displayed_L_Ecpm"},
      {E::InterstitialAdDisplayedHigh, E::InterstitialAdDisplayedMedium,
       E::InterstitialAdDisplayedLow}},
     kNoStep,
     {{"XJ >> Admob:iad:Closed_H_Ecpm", "XJ >> Admob:iad:Closed_M_Ecpm",
       "XJ >> Admob:iad:Closed_L_Ecpm"},
      {E::InterstitialAdClosed_High_ECPM, E::InterstitialAdClosed_Medium_ECPM,
       E::InterstitialAdClosed_Low_ECPM}},
     {nullptr, nullptr, nullptr},
     "XJ >> Admob:iad:ShowCall:Offline",
     nullptr,
     /*show_needs_init=*/true,
     /*memory_gate=*/true,
     /*rewarded=*/false,
     /*request_unhooks_other=*/false,
     /*plays=*/true,
     /*fill_fixes_tier=*/true,
     /*opening_unhooks=*/true,
     /*close_destroys=*/true,
     /*close_attaches_at_once=*/false,
     /*close_resets_tier=*/true,
     /*close_requests=*/false,
     {{0, 1, -1}, {0, 0, 1}, {1, 0, 0}},
     kAlwaysTested,
     kAlwaysTested,
     {{true, true, false}, kLine | kEvent | kTierWork},
     {{true, true, true}, kLine | kTierWork}},
    {"video",
     {{"XJ >> Admob:vad:LoadRequest_H_ECPM", "XJ >> Admob:vad:LoadRequest_M_ECPM",
       "XJ >> Admob:vad:LoadRequest_L_ECPM"},
      {E::LoadVideoAd_High_ECPM, E::LoadVideoAd_Medium_ECPM, E::LoadVideoAd_Low_ECPM}},
     {{"XJ >> Admob:vad:ShowCall_H_Ecpm", "XJ >> Admob:vad:ShowCall_M_Ecpm",
       "XJ >> Admob:vad:ShowCall_L_Ecpm"},
      {E::ShowVideoAd_H_ECPM, E::ShowVideoAd_M_ECPM, E::ShowVideoAd_L_ECPM}},
     {{"XJ >> Admob:vad:WillDisplay", "XJ >> Admob:vad:WillDisplay_M_Ecpm",
       "XJ >> Admob:vad:WillDisplay_L_Ecpm"},
      {E::VideoAdWillDisplay_H_ECPM, E::VideoAdWillDisplay_M_ECPM, E::VideoAdWillDisplay_L_ECPM}},
     {{"XJ >> Admob:vad:Loaded", "XJ >> Admob:vad:Loaded", "XJ >> Admob:vad:Loaded"},
      {E::VideoAdLoaded_H_ECPM, E::VideoAdLoaded_M_ECPM, E::VideoAdLoaded_L_ECPM}},
     {{"XJ >> Admob:vad:NoInventory :: ", "XJ >> Admob:vad:NoInventory :: ",
       "XJ >> Admob:vad:NoInventory :: "},
      {E::VideoAdNoInventory_H_ECPM, E::VideoAdNoInventory_M_ECPM, E::VideoAdNoInventory_L_ECPM}},
     {{"XJ >> Admob:vad:Displayed_H_ECPM", "XJ >> Admob:vad:Displayed",
       "XJ >> Admob:vad:Displayed"},
      {E::VideoAdDisplayed_H_ECPM, E::VideoAdDisplayed_M_ECPM, E::VideoAdDisplayed_L_ECPM}},
     kNoStep,
     {{"XJ >> Admob:vad:Closed", "XJ >> Admob:vad:Closed", "XJ >> Admob:vad:Closed"},
      {E::VideoAdClosed_High_ECPM, E::VideoAdClosed_Medium_ECPM, E::VideoAdClosed_Low_ECPM}},
     {nullptr, nullptr, nullptr},
     nullptr,
     nullptr,
     /*show_needs_init=*/false,
     /*memory_gate=*/true,
     /*rewarded=*/false,
     /*request_unhooks_other=*/false,
     /*plays=*/true,
     /*fill_fixes_tier=*/false,
     /*opening_unhooks=*/false,
     /*close_destroys=*/true,
     /*close_attaches_at_once=*/true,
     /*close_resets_tier=*/false,
     /*close_requests=*/false,
     {{0, 1, -1}, {0, 0, 1}, {-1, -1, -1}},
     {{true, false, false}, kAll},
     {{true, true, false}, kAll},
     {{true, false, false}, kAll},
     {{true, true, false}, kTierWork}},
    {"rewarded",
     {{"XJ >> Admob:rad:LoadRequest_H_Ecpm", "XJ >> Admob:rad:LoadRequest_M_Ecpm",
       "XJ >> Admob:rad:LoadRequest_L_Ecpm"},
      {E::LoadRewardedAd_H_Ecpm, E::LoadRewardedAd_M_Ecpm, E::LoadRewardedAd_L_Ecpm}},
     {{"XJ >> Admob:rad:ShowCall", "XJ >> Admob:rad:ShowCall_M_Ecpm",
       "XJ >> Admob:rad:ShowCall_L_Ecpm"},
      {E::ShowRewardedAd_H_Ecpm, E::ShowRewardedAd_M_Ecpm, E::ShowRewardedAd_L_Ecpm}},
     {{"XJ >> Admob:rad:WillDisplay", "XJ >> Admob:rad:WillDisplay_M_Ecpm",
       "XJ >> Admob:rad:WillDisplay_L_Ecpm"},
      {E::RewardedAdWillDisplay_H_Ecpm, E::RewardedAdWillDisplay_M_Ecpm,
       E::RewardedAdWillDisplay_L_Ecpm}},
     {{"XJ >> Admob:rad:Loaded_H_Ecpm", "XJ >> Admob:rad:Loaded_M_Ecpm",
       "XJ >> Admob:rad:Loaded_L_Ecpm"},
      {E::RewardedAdLoaded_H_Ecpm, E::RewardedAdLoaded_M_Ecpm, E::RewardedAdLoaded_L_Ecpm}},
     {{"XJ >> Admob:rad:NoInventory_H_Ecpm :: ", "XJ >> Admob:rad:NoInventory_M_Ecpm :: ",
       "XJ >> Admob:rad:NoInventory_L_Ecpm :: "},
      {E::RewardedAdNoInventory_H_ECPM, E::RewardedAdNoInventory_M_ECPM,
       E::RewardedAdNoInventory_L_ECPM}},
     {{"XJ >> Admob:rad:Displayed_H_Ecpm", "XJ >> Admob:rad:Displayed_M_Ecpm",
       "XJ >> Admob:rad:Displayed_L_ecpm"},
      {E::RewardedAdDisplayed_H_Ecpm, E::RewardedAdDisplayed_M_Ecpm,
       E::RewardedAdDisplayed_L_Ecpm}},
     {{"XJ >> give reward to user after watching rAd_H_Ecpm",
       "XJ >> give reward to user after watching rAd_M_Ecpm",
       "XJ >> give reward to user after watching rAd_L_Ecpm"},
      {E::RewardedAdReward_H_ECPM, E::RewardedAdReward_M_ECPM, E::RewardedAdReward_L_ECPM}},
     {{"XJ >> Admob:rad:Closed_H_Ecpm", "XJ >> Admob:rad:Closed", "XJ >> Admob:rad:Closed_L_Ecpm"},
      {E::RewardedAdClosed_H_ECPM, E::RewardedAdClosed_M_ECPM, E::RewardedAdClosed_L_ECPM}},
     {nullptr, "XJ >>BindRewarded2", nullptr},
     nullptr,
     "XJ >> Admob:rad:FailedToShow",
     /*show_needs_init=*/false,
     /*memory_gate=*/false,
     /*rewarded=*/true,
     /*request_unhooks_other=*/true,
     /*plays=*/false,
     /*fill_fixes_tier=*/false,
     /*opening_unhooks=*/true,
     /*close_destroys=*/false,
     /*close_attaches_at_once=*/false,
     /*close_resets_tier=*/false,
     /*close_requests=*/true,
     {{0, 1, -1}, {-1, 0, 1}, {-1, -1, -1}},
     kAlwaysTested,
     kAlwaysTested,
     kAlwaysTested,
     kAlwaysTested},
};

void apply(const FlagChange& c, TierFlags& f) {
  if (c.h >= 0) f.h = c.h == 1;
  if (c.m >= 0) f.m = c.m == 1;
  if (c.l >= 0) f.l = c.l == 1;
}

}  // namespace

struct AdmobAdsManager::FullScreen {
  FullScreenFormat id;
  TierFlags flags;
  AdLoadingStatus& status;
  Hook& medium_hook;
  Hook& low_hook;
  void (AdmobAdsManager::*load)();
  bool* bound;  // per tier: the object's handlers are attached
  // The tier objects: interstitials for the interstitial formats, rewarded ads for the rewarded.
  std::shared_ptr<SdkInterstitial>* interstitials[3];
  std::shared_ptr<SdkRewarded>* rewarded[3];
  const std::string* units[3];

  const FullScreenRow& row() const { return kRows[static_cast<int>(id)]; }
  SdkFullScreenAd* ad(Tier t) const {
    const int i = tier_index(t);
    return row().rewarded ? static_cast<SdkFullScreenAd*>(rewarded[i]->get())
                          : static_cast<SdkFullScreenAd*>(interstitials[i]->get());
  }
  // The hook that `t` falls back through (none below L), and the format's other hook.
  Hook* next_hook(Tier t) const {
    return t == Tier::H ? &medium_hook : (t == Tier::M ? &low_hook : nullptr);
  }
  Hook* other_hook(Tier t) const {
    return t == Tier::H ? &low_hook : (t == Tier::M ? &medium_hook : nullptr);
  }
  // The parts of a handler's work that run for tier `t`.
  uint8_t parts(const Guard& g, Tier t) const {
    const int i = tier_index(t);
    const uint8_t all = kAll;
    return g.tests[i] && !flags.is_set(t) ? static_cast<uint8_t>(all & ~g.covers) : all;
  }
};

AdmobAdsManager::FullScreen AdmobAdsManager::full_screen(FullScreenFormat format) {
  const AdmobId& id = ADMOB_ID();
  switch (format) {
    case FullScreenFormat::Video:
      return {FullScreenFormat::Video,
              {Video_High_Ecpm, Video_Medium_Ecpm, Video_Low_Ecpm},
              vAdStatus,
              videomediumEcpm,
              videoLowEcpm,
              &AdmobAdsManager::LoadVideo,
              full_screen_bound_[static_cast<int>(FullScreenFormat::Video)],
              {&videoAd, &videoAd2, &videoAd3},
              {nullptr, nullptr, nullptr},
              {&id.ADMOB_VIDEO_AD_ID_HIGH_ECPM, &id.ADMOB_VIDEO_AD_ID_MEDIUM_ECPM,
               &id.ADMOB_VIDEO_AD_ID_LOW_ECPM}};
    case FullScreenFormat::Rewarded:
      return {FullScreenFormat::Rewarded,
              {RewardVideo_High_ECPM, RewardVideo_Medium_Ecpm, RewardVideo_Low_Ecpm},
              rAdStatus,
              RewardVideoMediumECPM,
              RewardVideoLowECPM,
              &AdmobAdsManager::LoadRewardedVideo,
              full_screen_bound_[static_cast<int>(FullScreenFormat::Rewarded)],
              {nullptr, nullptr, nullptr},
              {&rewardBasedVideoHighEcpm, &rewardBasedVideoMediumEcpm, &rewardBasedVideoLowEcpm},
              {&id.ADMOB_REWARDED_AD_ID_High_ECPM, &id.ADMOB_REWARDED_AD_ID_Medium_ECPM,
               &id.ADMOB_REWARDED_AD_ID_Low_ECPM}};
    default:
      return {FullScreenFormat::Interstitial,
              {Interstitial_High, Interstitial_Medium, Interstitial_Low},
              iAdStatus,
              mediumECPM,
              lowEcpm,
              &AdmobAdsManager::LoadInterstitial,
              full_screen_bound_[static_cast<int>(FullScreenFormat::Interstitial)],
              {&interstitial, &interstitial2, &interstitial3},
              {nullptr, nullptr, nullptr},
              {&id.ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM, &id.ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM,
               &id.ADMOB_INTERTITIAL_AD_ID_LOW_ECPM}};
  }
}

bool AdmobAdsManager::full_screen_ready(FullScreenFormat format) {
  FullScreen f = full_screen(format);
  const SdkFullScreenAd* ad = f.ad(f.flags.current_or_low());
  return ad && ad->IsLoaded();
}

void AdmobAdsManager::load_full_screen(FullScreenFormat format) {
  FullScreen f = full_screen(format);
  if (!isAdmobInitialized || full_screen_ready(format) || f.status == AdLoadingStatus::Loading ||
      Constantss::adsRemoteConfigStatus == "0" ||
      (f.row().memory_gate && adsStatus == AdType::NOAds) || !online())
    return;
  const std::optional<Tier> tier = f.flags.current();
  if (!tier) return;
  const int ti = tier_index(*tier);
  const Hook::Entry self = entry(f.load);
  if (Hook* h = f.next_hook(*tier)) h->add(self);
  if (Hook* h = f.other_hook(*tier); h && f.row().request_unhooks_other) h->remove(self);
  log_and_report(f.row().request.line[ti], f.row().request.event[ti]);
  SdkFullScreenAd* ad = f.ad(*tier);
  if (!ad) {
    Logging::Log(std::string("Ad manager: no ") + f.row().object_noun +
                 " object for the tier; the request is dropped");
    return;
  }
  attach_full_screen_handlers(format, *tier);
  ad->Load(SdkRequest{});
  f.status = AdLoadingStatus::Loading;
}

void AdmobAdsManager::attach_full_screen_handlers(FullScreenFormat format, Tier t) {
  FullScreen f = full_screen(format);
  bool& bound = f.bound[tier_index(t)];
  SdkFullScreenAd* ad = f.ad(t);
  if (bound || !ad) return;
  bound = true;
  if (const char* line = f.row().bind_line[tier_index(t)]) Logging::Log(line);
  ad->Loaded += on_main<>([format, t](AdmobAdsManager& m) { m.on_full_screen_loaded(format, t); });
  ad->FailedToLoad +=
      on_main<const SdkLoadFailure&>([format, t](AdmobAdsManager& m, const SdkLoadFailure& e) {
        m.on_full_screen_failed(format, t, e);
      });
  ad->Opening +=
      on_main<>([format, t](AdmobAdsManager& m) { m.on_full_screen_opening(format, t); });
  if (f.row().failed_to_show_line) {
    ad->FailedToShow +=
        on_main<const SdkLoadFailure&>([format, t](AdmobAdsManager& m, const SdkLoadFailure&) {
          m.on_full_screen_failed_to_show(format, t);
        });
  }
  if (f.row().rewarded) {
    (*f.rewarded[tier_index(t)])->UserEarnedReward += on_main<const SdkReward&>(
        [format, t](AdmobAdsManager& m, const SdkReward&) { m.on_full_screen_earned(format, t); });
  }
  ad->Closed += on_main<>([format, t](AdmobAdsManager& m) { m.on_full_screen_closed(format, t); });
}

void AdmobAdsManager::show_full_screen(FullScreenFormat format, RewardUserDelegate* on_reward) {
  FullScreen f = full_screen(format);
  if (f.row().show_needs_init && !isAdmobInitialized) return;
  const std::optional<Tier> tier = f.flags.current();
  if (!tier) return;
  const int ti = tier_index(*tier);
  if (f.row().offline_show_line && !online()) {
    log_and_report(f.row().offline_show_line, E::InterstialOffline);
  } else {
    Logging::Log(f.row().show.line[ti]);
    if (on_reward) NotifyReward = std::move(*on_reward);
    AdmobGA_Helper::GA_Log(f.row().show.event[ti]);
  }
  SdkFullScreenAd* ad = f.ad(*tier);
  if (!ad || !ad->IsLoaded()) return;
  log_and_report(f.row().will_display.line[ti], f.row().will_display.event[ti]);
  ad->Show();
  if (f.row().rewarded) reset_double_reward();
}

void AdmobAdsManager::on_full_screen_loaded(FullScreenFormat format, Tier t) {
  FullScreen f = full_screen(format);
  const uint8_t run = f.parts(f.row().loaded_guard, t);
  if (run != kAll) return;
  const int ti = tier_index(t);
  f.status = AdLoadingStatus::Loaded;
  log_and_report(f.row().loaded.line[ti], f.row().loaded.event[ti]);
  if (Hook* h = f.next_hook(t)) h->remove(entry(f.load));
  if (f.row().fill_fixes_tier) f.flags.only(t);
}

void AdmobAdsManager::on_full_screen_failed(FullScreenFormat format, Tier t,
                                            const SdkLoadFailure& failure) {
  FullScreen f = full_screen(format);
  if (f.parts(f.row().failed_guard, t) != kAll) return;
  const int ti = tier_index(t);
  f.status = AdLoadingStatus::NoInventory;
  Logging::Log(f.row().no_inventory.line[ti] + failure.text());
  AdmobGA_Helper::GA_Log(f.row().no_inventory.event[ti]);
  apply(f.row().after_failure[ti], f.flags);
  if (Hook* h = f.next_hook(t); h && !h->empty()) h->invoke();
}

void AdmobAdsManager::on_full_screen_opening(FullScreenFormat format, Tier t) {
  FullScreen f = full_screen(format);
  const uint8_t run = f.parts(f.row().opening_guard, t);
  const int ti = tier_index(t);
  if (run & kState) {
    f.status = AdLoadingStatus::NotLoaded;
    if (f.row().plays) Constantss::isAdPlaying = true;
  }
  if (run & kLine) Logging::Log(f.row().displayed.line[ti]);
  if (run & kEvent) AdmobGA_Helper::GA_Log(f.row().displayed.event[ti]);
  if (Hook* h = f.next_hook(t); h && (run & kTierWork) && f.row().opening_unhooks)
    h->remove(entry(f.load));
}

void AdmobAdsManager::on_full_screen_failed_to_show(FullScreenFormat format, Tier t) {
  FullScreen f = full_screen(format);
  if (f.parts(kAlwaysTested, t) != kAll) return;
  f.status = AdLoadingStatus::NotLoaded;
  Logging::Log(f.row().failed_to_show_line);
}

void AdmobAdsManager::on_full_screen_earned(FullScreenFormat format, Tier t) {
  FullScreen f = full_screen(format);
  if (f.parts(kAlwaysTested, t) != kAll) return;
  const int ti = tier_index(t);
  Logging::Log(f.row().reward.line[ti]);
  pay_reward();
  AdmobGA_Helper::GA_Log(f.row().reward.event[ti]);
  if (Hook* h = f.next_hook(t)) h->remove(entry(f.load));
}

void AdmobAdsManager::on_full_screen_closed(FullScreenFormat format, Tier t) {
  FullScreen f = full_screen(format);
  const uint8_t run = f.parts(f.row().closed_guard, t);
  const int ti = tier_index(t);
  if (run & kState) {
    f.status = AdLoadingStatus::NotLoaded;
    if (f.row().plays) Constantss::isAdPlaying = false;
  }
  if (run & kTierWork) {
    if (SdkFullScreenAd* ad = f.ad(t); ad && f.row().close_destroys) ad->Destroy();
    if (MobileAdsSdk* s = sdk()) {
      if (f.row().rewarded) {
        *f.rewarded[ti] = s->CreateRewarded(*f.units[ti]);
      } else {
        *f.interstitials[ti] = s->CreateInterstitial(*f.units[ti]);
      }
    }
    f.bound[ti] = false;
    if (f.row().close_attaches_at_once) attach_full_screen_handlers(format, t);
    if (Hook* h = f.next_hook(t)) h->remove(entry(f.load));
    if (f.row().close_resets_tier) f.flags.only(Tier::H);
  }
  if (run & kLine) Logging::Log(f.row().closed.line[ti]);
  if (run & kEvent) AdmobGA_Helper::GA_Log(f.row().closed.event[ti]);
  if ((run & kTierWork) && f.row().close_requests) (this->*f.load)();
}

void AdmobAdsManager::pay_reward() {
  // A copy runs: a callback that shows another rewarded ad replaces the stored one mid-call.
  const RewardUserDelegate pay = NotifyReward;
  if (pay) pay();
}

void AdmobAdsManager::reset_double_reward() {
  PreferenceStore& prefs = engine().prefs();
  if (prefs.get_int(keys::kShowing2XRewarded) == 1) prefs.set_int(keys::kShowing2XRewarded, 0);
}

bool AdmobAdsManager::IsInterstitialAdReady() {
  return full_screen_ready(FullScreenFormat::Interstitial);
}
bool AdmobAdsManager::IsVideoAdReady() {
  return full_screen_ready(FullScreenFormat::Video);
}
bool AdmobAdsManager::IsRewardedAdReady() {
  return full_screen_ready(FullScreenFormat::Rewarded);
}

void AdmobAdsManager::LoadInterstitial() {
  load_full_screen(FullScreenFormat::Interstitial);
}
void AdmobAdsManager::LoadVideo() {
  load_full_screen(FullScreenFormat::Video);
}
void AdmobAdsManager::LoadRewardedVideo() {
  load_full_screen(FullScreenFormat::Rewarded);
}

void AdmobAdsManager::ShowInterstitial() {
  show_full_screen(FullScreenFormat::Interstitial, nullptr);
}
void AdmobAdsManager::ShowVideo() {
  show_full_screen(FullScreenFormat::Video, nullptr);
}
void AdmobAdsManager::ShowRewardedVideo(RewardUserDelegate onReward) {
  show_full_screen(FullScreenFormat::Rewarded, &onReward);
}

}  // namespace rr

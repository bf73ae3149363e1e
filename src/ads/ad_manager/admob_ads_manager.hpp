// The ad manager: the one MediationHandler. It starts the advertising SDK, keeps three ad units of
// falling price (tiers H, M, L) per format and walks down them when a tier has no ad, writing every
// step to the log and reporting it as an analytics event.
//
// Threading contract: every operation runs on the main thread. SDK events and completions arrive
// on the SDK's threads; their handlers touch nothing of the manager: each only queues its step
// with SdkRunOnMainThread, and the step runs on the main thread at the next frame, in the order
// raised. The fallback hooks are the only state that other threads may change (fallback_hook.hpp).
// The tier flags, hooks, readiness flags of two banners and the reward callback are process-wide,
// as are MediationHandler's statuses.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "ads/ad_manager/admob_id.hpp"
#include "ads/ad_manager/fallback_hook.hpp"
#include "ads/mediation/mediation_handler.hpp"
#include "platform/ads_sdk/mobile_ads_sdk.hpp"

namespace rr {

class AdmobAdsManager : public ComponentOf<AdmobAdsManager, MediationHandler> {
 public:
  static constexpr const char* kTypeName = "AdmobAdsManager";

  enum class Tier { H, M, L };
  // The three tiered full-screen formats and the four banner formats, each with its row of
  // waterfall fields (full_screen_waterfalls.cpp, banner_waterfalls.cpp).
  enum class FullScreenFormat { Interstitial, Video, Rewarded };
  enum class BannerFormat { Small, Adaptive, Smart, Medium };

  // The fallback hooks, one type each.
  class MediumECPM : public FallbackHook<AdmobAdsManager> {};
  class LowECPM : public FallbackHook<AdmobAdsManager> {};
  class VideoMediumECPM : public FallbackHook<AdmobAdsManager> {};
  class VideoLowECPM : public FallbackHook<AdmobAdsManager> {};
  class RewardVideoMediumEcpm : public FallbackHook<AdmobAdsManager> {};
  class RewardVideoLowEcpm : public FallbackHook<AdmobAdsManager> {};
  class SmallBannerMediumEcpm : public FallbackHook<AdmobAdsManager> {};
  class SmallBannerLowECPM : public FallbackHook<AdmobAdsManager> {};
  class SmallAdaptiveBannerMediumECPM : public FallbackHook<AdmobAdsManager> {};
  class SmallAdaptiveBannerLowECPM : public FallbackHook<AdmobAdsManager> {};
  class SmallSmartBannerMediumECPM : public FallbackHook<AdmobAdsManager> {};
  class SmallSmartBannerLowECPM : public FallbackHook<AdmobAdsManager> {};
  class MediumBannerMediumECPM : public FallbackHook<AdmobAdsManager> {};
  class MediumBannerLowECPM : public FallbackHook<AdmobAdsManager> {};

  // ---- configuration (set by the scene before creation) ----
  bool enableTestAds = false;
  AdmobId AndroidAdmob_ID;
  AdmobId IosAndroid_ID;
  AdmobId TestAdmob_ID;

  // ---- state ----
  bool rewardedInterstitialLoaded = false;
  bool isSmallAdaptiveBannerLoaded = false;
  bool isSmallSmartBannerLoaded = false;
  bool isAdmobInitialized = false;
  bool isAdmobBannerInitialized = false;

  std::shared_ptr<SdkInterstitial> interstitial, interstitial2, interstitial3;
  std::shared_ptr<SdkInterstitial> videoAd, videoAd2, videoAd3;
  std::shared_ptr<SdkRewarded> rewardBasedVideoHighEcpm, rewardBasedVideoMediumEcpm,
      rewardBasedVideoLowEcpm;
  std::shared_ptr<SdkRewardedInterstitial> rewardedInterstitialAd;
  std::shared_ptr<SdkBanner> SmallBanner_High_ECPM, SmallBanner_Medium_ECPM, SmallBanner_Low_ECPM;
  std::shared_ptr<SdkBanner> SmallAdaptiveBannerhighEcpm, SmallAdaptiveBannerMediumEcpm,
      SmallAdaptiveBannerLowEcpm;
  std::shared_ptr<SdkBanner> SmallSmartBannerHighEcpm, SmallSmartBannermediumEcpm,
      SmallSmartBannerLowEcpm;
  std::shared_ptr<SdkBanner> MediumBannerHighEcpm, MediumBannerMediumEcpm, MediumBannerLowEcpm;

  // ---- process-wide ----
  static inline RewardUserDelegate NotifyReward;

  static inline bool Interstitial_High = true, Interstitial_Medium = false,
                     Interstitial_Low = false;
  static inline bool Video_High_Ecpm = true, Video_Medium_Ecpm = false, Video_Low_Ecpm = false;
  static inline bool RewardVideo_High_ECPM = true, RewardVideo_Medium_Ecpm = false,
                     RewardVideo_Low_Ecpm = false;
  static inline bool SmallBanner_High_Ecpm = true, SmallBanner_Medium_Ecpm = false,
                     SmallBanner_LowEcpm = false;
  static inline bool smallAdaptiveBanner_High_Ecpm = true, SmallAdaptiveBanner_Medium_Ecpm = false,
                     SmallAdaptiveBanner_Low_Ecpm = false;
  static inline bool SmallSmartBanner_High_Ecpm = true, SmallSmartBanner_Medium_Ecpm = false,
                     SmallSmartBanner_Low_Ecpm = false;
  static inline bool MediumBanner_High_Ecpm = true, MediumBanner_Medium_Ecpm = false,
                     MediumBanner_Low_Ecpm = false;
  static inline bool isSmallBannerLoaded = false;
  static inline bool isMediumBannerLoaded = false;

  static inline MediumECPM mediumECPM;
  static inline LowECPM lowEcpm;
  static inline VideoMediumECPM videomediumEcpm;
  static inline VideoLowECPM videoLowEcpm;
  static inline RewardVideoMediumEcpm RewardVideoMediumECPM;
  static inline RewardVideoLowEcpm RewardVideoLowECPM;
  static inline SmallBannerMediumEcpm SmallBannerMediumECPM;
  static inline SmallBannerLowECPM SmallBannerLowEcpm;
  static inline SmallAdaptiveBannerMediumECPM SmallAdaptivebannerMediumEcpm;
  static inline SmallAdaptiveBannerLowECPM SmallAdaptivebannerLowEcpm;
  static inline SmallSmartBannerMediumECPM SmallsmartBannermediumEcpm;
  static inline SmallSmartBannerLowECPM SmallsmartBannerLowEcpm;
  static inline MediumBannerMediumECPM MediumbannerMediumEcpm;
  static inline MediumBannerLowECPM MediumbannerLowEcpm;

  // The identifier set in use (chosen at creation).
  const AdmobId& ADMOB_ID() const;

  // ---- creation and start-up ----
  void awake() override;
  void Init() override;
  void MediationAdapterConsent(const std::string& name);
  void CreateAdsObjects();

  // ---- the interface ----
  bool IsRewardedAdReady() override;
  bool IsRewardedInterstitialAdReady() override;
  bool IsMediumBannerReady() override;
  bool IsSmallBannerReady() override;
  bool IsSmallAdaptiveBannerReady() override;
  bool IsSmallSmartBannerReady() override;
  bool IsVideoAdReady() override;
  bool IsInterstitialAdReady() override;
  void LoadSmallBanner() override;
  void LoadMediumBanner() override;
  void LoadSmallAdaptiveBanner() override;
  void LoadInterstitial() override;
  void LoadVideo() override;
  void LoadRewardedVideo() override;
  void LoadRewardedInterstitial() override;
  void ShowInterstitial() override;
  void ShowVideo() override;
  void ShowSmallBanner(SdkBannerPosition position) override;
  void ShowSmallAdaptiveBanner(SdkBannerPosition position) override;
  void ShowSmallSmartBanner(SdkBannerPosition position) override;
  void ShowMediumBanner(SdkBannerPosition position) override;
  void HideSmallBannerEvent() override;
  void HideSmallAdaptiveBannerEvent() override;
  void HideSmallSmartBannerEvent() override;
  void HideMediumBannerEvent() override;
  void ShowRewardedVideo(RewardUserDelegate onReward) override;
  void ShowRewardedInterstitialAd(RewardUserDelegate onReward) override;

  // ---- the manager's own operations ----
  void LoadSmallSmartBanner();
  void ShowRewardedVideoBtnEvent();
  void EventGiveReward();
  // The rewarded interstitial's load completion, on the main thread.
  void adLoadCallback(std::shared_ptr<SdkRewardedInterstitial> ad,
                      std::optional<SdkLoadFailure> failure);
  // The earned-reward callback handed to the SDK's show call; the reward is paid on dismissal.
  static void userEarnedRewardCallback(const SdkReward& reward);

  // Puts every process-wide field of the manager and of MediationHandler and Constantss back to
  // its start value, as at the start of a run (tests use it between cases).
  static void reset_process_state();

  static void describe(TypeBuilder<AdmobAdsManager>& t);

 private:
  struct BannerKind;

  using Hook = FallbackHook<AdmobAdsManager>;
  Hook::Entry entry(void (AdmobAdsManager::*operation)()) {
    return {ref<AdmobAdsManager>(), operation};
  }
  MobileAdsSdk* sdk() const;
  bool online() const;

  // An SDK event handler: on the raising thread it only queues `step` for the main thread, where
  // it runs if the manager is still there.
  template <class... Args, class Step>
  std::function<void(Args...)> on_main(Step step) {
    MobileAdsSdk* s = sdk();
    std::shared_ptr<SdkMainThreadQueue> queue = s ? s->main_thread_queue() : nullptr;
    Ref<AdmobAdsManager> self = ref<AdmobAdsManager>();
    return [queue, self, step](Args... args) {
      if (!queue) return;
      queue->post([self, step, ... copies = std::decay_t<Args>(args)] {
        if (AdmobAdsManager* m = self.get()) step(*m, copies...);
      });
    };
  }

  void on_sdk_initialized(const SdkAdapterStatusMap& adapters);
  void create_video_objects();

  // The three tiered full-screen formats (full_screen_waterfalls.cpp).
  struct FullScreen;
  FullScreen full_screen(FullScreenFormat format);
  bool full_screen_ready(FullScreenFormat format);
  void load_full_screen(FullScreenFormat format);
  // `on_reward`: the callback a rewarded show stores; nullptr for the others.
  void show_full_screen(FullScreenFormat format, RewardUserDelegate* on_reward);
  void attach_full_screen_handlers(FullScreenFormat format, Tier t);
  void on_full_screen_loaded(FullScreenFormat format, Tier t);
  void on_full_screen_failed(FullScreenFormat format, Tier t, const SdkLoadFailure& failure);
  void on_full_screen_opening(FullScreenFormat format, Tier t);
  void on_full_screen_failed_to_show(FullScreenFormat format, Tier t);
  void on_full_screen_earned(FullScreenFormat format, Tier t);
  void on_full_screen_closed(FullScreenFormat format, Tier t);
  // Calls the stored reward callback, if any.
  static void pay_reward();
  // A stored "Showing2XRewarded" of 1 goes back to 0 once a rewarded ad reaches the SDK.
  void reset_double_reward();

  // Rewarded interstitial presentation, main-thread parts.
  void HandleAdFailedToPresent();
  void HandleAdDidPresent();
  void HandleAdDidDismiss();
  void attach_rewarded_interstitial_handlers();

  // Banners.
  BannerKind banner_kind(BannerFormat kind);
  void load_banner(BannerFormat kind);
  void show_banner(BannerFormat kind, SdkBannerPosition position);
  void hide_banner(BannerFormat kind);
  void on_banner_loaded(BannerFormat kind, Tier t);
  void on_banner_failed(BannerFormat kind, Tier t, const SdkLoadFailure& failure);
  void on_banner_event(BannerFormat kind, Tier t, int step);

  // Scene-operation adapters (positions arrive as whole numbers).
  void show_small_banner_at(int32_t position);
  void show_medium_banner_at(int32_t position);
  void show_small_adaptive_banner_at(int32_t position);
  void show_small_smart_banner_at(int32_t position);

  enum class IdSet { Android, Test };
  IdSet id_set_ = IdSet::Android;
  // Per full-screen format and tier: the tier object's handlers are attached.
  bool full_screen_bound_[3][3] = {};
};

}  // namespace rr

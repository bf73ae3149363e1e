// The one interface through which every screen reaches advertising, and the process-wide load
// status of every ad format. Screens find the implementation with find_mediation_handler
// (mediation_lookup.hpp) when they start, keep the generational reference, and test it before
// every call. Main thread only.
#pragma once

#include <functional>

#include "ads/mediation/ad_loading_status.hpp"
#include "ads/mediation/ad_type.hpp"
#include "platform/ads_sdk/sdk_banner_position.hpp"
#include "platform/engine/component.hpp"

namespace rr {

class MediationHandler : public Component {
 public:
  // Called when a rewarded ad has earned its reward.
  using RewardUserDelegate = std::function<void()>;

  // Process-wide; only the ad manager writes them.
  static inline AdLoadingStatus iAdStatus = AdLoadingStatus::NotLoaded;
  static inline AdLoadingStatus smallBannerStatus = AdLoadingStatus::NotLoaded;
  static inline AdLoadingStatus smallAdaptiveBannerStatus = AdLoadingStatus::NotLoaded;
  static inline AdLoadingStatus smallSmartBannerStatus = AdLoadingStatus::NotLoaded;
  static inline AdLoadingStatus mediumBannerStatus = AdLoadingStatus::NotLoaded;
  static inline AdLoadingStatus vAdStatus = AdLoadingStatus::NotLoaded;
  static inline AdLoadingStatus rAdStatus = AdLoadingStatus::NotLoaded;
  static inline AdLoadingStatus riAdStatus = AdLoadingStatus::NotLoaded;
  static inline AdType adsStatus = AdType::NOAds;

  // The operations, in their fixed slot order.
  virtual void Init() = 0;
  virtual bool IsRewardedAdReady() = 0;
  virtual bool IsRewardedInterstitialAdReady() = 0;
  virtual bool IsMediumBannerReady() = 0;
  virtual bool IsSmallBannerReady() = 0;
  virtual bool IsSmallAdaptiveBannerReady() = 0;
  virtual bool IsSmallSmartBannerReady() = 0;
  virtual bool IsVideoAdReady() = 0;
  virtual bool IsInterstitialAdReady() = 0;
  virtual void LoadSmallBanner() = 0;
  virtual void LoadMediumBanner() = 0;
  virtual void LoadSmallAdaptiveBanner() = 0;
  virtual void LoadInterstitial() = 0;
  virtual void LoadVideo() = 0;
  virtual void LoadRewardedVideo() = 0;
  virtual void LoadRewardedInterstitial() = 0;
  virtual void ShowInterstitial() = 0;
  virtual void ShowVideo() = 0;
  virtual void ShowSmallBanner(SdkBannerPosition position) = 0;
  virtual void ShowSmallAdaptiveBanner(SdkBannerPosition position) = 0;
  virtual void ShowSmallSmartBanner(SdkBannerPosition position) = 0;
  virtual void ShowMediumBanner(SdkBannerPosition position) = 0;
  virtual void HideSmallBannerEvent() = 0;
  virtual void HideSmallAdaptiveBannerEvent() = 0;
  virtual void HideSmallSmartBannerEvent() = 0;
  virtual void HideMediumBannerEvent() = 0;
  virtual void ShowRewardedVideo(RewardUserDelegate onReward) = 0;
  virtual void ShowRewardedInterstitialAd(RewardUserDelegate onReward) = 0;

  // Plain forwarders kept for the screens.
  void ShowSbanner(SdkBannerPosition position) { ShowSmallBanner(position); }
  void ShowMbanner(SdkBannerPosition position) { ShowMediumBanner(position); }
  void hideSmallBanner() { HideSmallBannerEvent(); }
  void HideSmallAdaptiveBanner() { HideSmallAdaptiveBannerEvent(); }
  void hideMediumBanner() { HideMediumBannerEvent(); }

  // Puts every status back to its start value, as at the start of a run (tests use it between
  // cases).
  static void reset_statuses();
};

}  // namespace rr

// The ad layer's analytics events, valued 0 to 164 in declaration order, each with the analytics
// name it reports (or none). One list, so the enumeration and the names cannot drift apart.
#pragma once

#include <cstdint>

// RR_ADMOB_GA_EVENTS(X) calls X(member, analytics name or nullptr) for every event in order.
#define RR_ADMOB_GA_EVENTS(X)                                             \
  X(Initializing, "Admob_Initializing")                                   \
  X(Initialized, "Admob_Initialized")                                     \
  X(LoadInterstitialHighAd, "Admob_iAd_Request_H_Ecpm")                   \
  X(LoadInterstitialMediumAd, "Admob_iAd_Request_M_Ecpm")                 \
  X(LoadInterstitialLowAd, "Admob_iAd_Request_L_Ecpm")                    \
  X(LoadVideoAd_High_ECPM, "Admob_vAd_Request_H_Ecpm")                    \
  X(LoadVideoAd_Medium_ECPM, "Admob_vAd_Request_M_Ecpm")                  \
  X(LoadVideoAd_Low_ECPM, "Admob_vAd_Request_L_Ecpm")                     \
  X(LoadRewardedAd_H_Ecpm, "Admob_rAd_Request_H_Ecpm")                    \
  X(LoadRewardedAd_M_Ecpm, "Admob_rAd_Request_M_Ecpm")                    \
  X(LoadRewardedAd_L_Ecpm, "Admob_rAd_Request_L_Ecpm")                    \
  X(LoadRewardedInterstitialAd, nullptr)                                  \
  X(InterstitialAdLoadedHigh, "Admob_iAd_Loaded_H_Ecpm")                  \
  X(InterstitialAdLoadedMedium, "Admob_iAd_Loaded_M_Ecpm")                \
  X(InterstitialAdLoadedLow, "Admob_iAd_Loaded_L_Ecpm")                   \
  X(VideoAdLoaded_H_ECPM, "Admob_vAd_Loaded_H_ECPM")                      \
  X(VideoAdLoaded_M_ECPM, "Admob_vAd_Loaded_M_ECPM")                      \
  X(VideoAdLoaded_L_ECPM, "Admob_vAd_Loaded_L_ECPM")                      \
  X(RewardedAdLoaded_H_Ecpm, "Admob_rAd_Loaded_H_Ecpm")                   \
  X(RewardedAdLoaded_M_Ecpm, nullptr)                                     \
  X(RewardedAdLoaded_L_Ecpm, nullptr)                                     \
  X(ShowInterstitialAdHigh, "Admob_iAd_ShowCall_H_Ecpm")                  \
  X(ShowInterstitialAdMedium, "Admob_iAd_ShowCall_M_Ecpm")                \
  X(ShowInterstitialAdLow, "Admob_iAd_ShowCall_L_Ecpm")                   \
  X(ShowInterstitialAdHigh_Offline, nullptr)                              \
  X(ShowInterstitialAdMedium_Offline, nullptr)                            \
  X(ShowInterstitialAdLow_Offline, nullptr)                               \
  X(ShowVideoAd_H_ECPM, "Admob_vAd_ShowCall_H_Ecpm")                      \
  X(ShowVideoAd_M_ECPM, "Admob_vAd_ShowCall_M_Ecpm")                      \
  X(ShowVideoAd_L_ECPM, "Admob_vAd_ShowCall_L_Ecpm")                      \
  X(ShowRewardedAd_H_Ecpm, "Admob_rAd_ShowCall_H_Ecpm")                   \
  X(ShowRewardedAd_M_Ecpm, "Admob_rAd_ShowCall_M_Ecpm")                   \
  X(ShowRewardedAd_L_Ecpm, "Admob_rAd_ShowCall_L_Ecpm")                   \
  X(ShowRewardedInterstitialAd, nullptr)                                  \
  X(InterstitialAdWillDisplayHigh, "Admob_iAd_WillDisplay_H_Ecpm")        \
  X(InterstitialAdWillDisplayMedium, "Admob_iAd_WillDisplay_M_Ecpm")      \
  X(InterstitialAdWillDisplayLow, "Admob_iAd_WillDisplay_L_Ecpm")         \
  X(VideoAdWillDisplay_H_ECPM, "Admob_vAd_WillDisplay_H_Ecpm")            \
  X(VideoAdWillDisplay_M_ECPM, "Admob_vAd_WillDisplay_M_Ecpm")            \
  X(VideoAdWillDisplay_L_ECPM, "Admob_vAd_WillDisplay_L_Ecpm")            \
  X(RewardedAdWillDisplay_H_Ecpm, "Admob_rAd_WillDisplay_H_Ecpm")         \
  X(RewardedAdWillDisplay_M_Ecpm, "Admob_rAd_WillDisplay_M_Ecpm")         \
  X(RewardedAdWillDisplay_L_Ecpm, "Admob_rAd_WillDisplay_L_Ecpm")         \
  X(RewardedInterstitialAdWillDisplay, nullptr)                           \
  X(InterstitialAdDisplayedHigh, "Admob_iAd_Displayed_H_Ecpm")            \
  X(InterstitialAdDisplayedMedium, "Admob_iAd_Displayed_M_Ecpm")          \
  X(InterstitialAdDisplayedLow, "Admob_iAd_Displayed_L_Ecpm")             \
  X(VideoAdDisplayed_H_ECPM, "Admob_vAd_Displayed_H_Ecpm")                \
  X(VideoAdDisplayed_M_ECPM, "Admob_vAd_Displayed_M_Ecpm")                \
  X(VideoAdDisplayed_L_ECPM, "Admob_vAd_Displayed_L_Ecpm")                \
  X(RewardedAdDisplayed_H_Ecpm, "Admob_rAd_Displayed_H_Ecpm")             \
  X(RewardedAdDisplayed_M_Ecpm, "Admob_rAd_Displayed_M_Ecpm")             \
  X(RewardedAdDisplayed_L_Ecpm, "Admob_rAd_Displayed_L_Ecpm")             \
  X(RewardedInterstitialAdDisplayed, nullptr)                             \
  X(InterstitialAdNoInventoryHigh, "Admob_iAd_NoInventory_H_Ecpm")        \
  X(InterstitialAdNoInventoryMedium, "Admob_iAd_NoInventory_M_Ecpm")      \
  X(InterstitialAdNoInventorylow, "Admob_iAd_NoInventory_L_Ecpm")         \
  X(VideoAdNoInventory_H_ECPM, "Admob_vAd_NoInventory_H_Ecpm")            \
  X(VideoAdNoInventory_M_ECPM, "Admob_vAd_NoInventory_M_Ecpm")            \
  X(VideoAdNoInventory_L_ECPM, "Admob_vAd_NoInventory_L_Ecpm")            \
  X(RewardedAdNoInventory_H_ECPM, "Admob_rAd_NoInventory_H_Ecpm")         \
  X(RewardedAdNoInventory_M_ECPM, "Admob_rAd_NoInventory_M_Ecpm")         \
  X(RewardedAdNoInventory_L_ECPM, "Admob_rAd_NoInventory_L_Ecpm")         \
  X(RewardedAdStarted_H_ECPM, "Admob_rAd_Started_H_Ecpm")                 \
  X(RewardedAdStarted_M_ECPM, "Admob_rAd_Started_M_Ecpm")                 \
  X(RewardedAdStarted_L_ECPM, "Admob_rAd_Started_L_Ecpm")                 \
  X(RewardedAdReward_H_ECPM, "Admob_rAd_Reward_H_Ecpm")                   \
  X(RewardedAdReward_M_ECPM, "Admob_rAd_Reward_M_Ecpm")                   \
  X(RewardedAdReward_L_ECPM, nullptr)                                     \
  X(RewardedInterstitialAdReward, nullptr)                                \
  X(InterstitialAdClicked, "Admob_iAd_Clicked")                           \
  X(VideoAdClicked, "Admob_vAd_Clicked")                                  \
  X(RewardedAdClicked, "Admob_rAd_Clicked")                               \
  X(InterstitialAdClosed_High_ECPM, "Admob_iAd_Closed_H_Ecpm")            \
  X(InterstitialAdClosed_Medium_ECPM, "Admob_iAd_Closed_M_Ecpm")          \
  X(InterstitialAdClosed_Low_ECPM, "Admob_iAd_Closed_L_Ecpm")             \
  X(VideoAdClosed_High_ECPM, "Admob_vAd_Closed_H_Ecpm")                   \
  X(VideoAdClosed_Medium_ECPM, "Admob_vAd_Closed_M_Ecpm")                 \
  X(VideoAdClosed_Low_ECPM, "Admob_vAd_Closed_L_Ecpm")                    \
  X(RewardedAdClosed_H_ECPM, "Admob_rAd_Closed_H_Ecpm")                   \
  X(RewardedAdClosed_M_ECPM, "Admob_rAd_Closed_M_Ecpm")                   \
  X(RewardedAdClosed_L_ECPM, "Admob_rAd_Closed_L_Ecpm")                   \
  X(RewardedInterstitialAdClosed, nullptr)                                \
  X(AdaptersInitialized, "Admob_Adapters_Initialized")                    \
  X(AdaptersNotInitialized, "Admob_Adapters_NotInitialized")              \
  X(RewardedAdFailedToShow, "Admob_rAd_RewardFailedToShow")               \
  X(LoadSmallBanner_H_Ecpm, "Admob_SB_Request_H_Ecpm")                    \
  X(LoadSmallBanner_M_Ecpm, "Admob_SB_Request_M_Ecpm")                    \
  X(LoadSmallBanner_L_Ecpm, "Admob_SB_Request_L_Ecpm")                    \
  X(LoadSmallAdaptiveBanner_H_Ecpm, "Admob_AB_Request_H_Ecpm")            \
  X(LoadSmallAdaptiveBanner_M_Ecpm, "Admob_AB_Request_M_Ecpm")            \
  X(LoadSmallAdaptiveBanner_L_Ecpm, "Admob_AB_Request_L_Ecpm")            \
  X(LoadSmallSmartBanner_H_Ecpm, "Admob_SMB_Request_H_Ecpm")              \
  X(LoadSmallSmartBanner_M_Ecpm, "Admob_SMB_Request_M_Ecpm")              \
  X(LoadSmallSmartBanner_L_Ecpm, "Admob_SMB_Request_L_Ecpm")              \
  X(LoadMediumBanner_H_Ecpm, "Admob_MB_Request_H_Ecpm")                   \
  X(LoadMediumBanner_M_Ecpm, "Admob_MB_Request_M_Ecpm")                   \
  X(LoadMediumBanner_L_Ecpm, "Admob_MB_Request_L_Ecpm")                   \
  X(ShowSmallBanner_H_Ecpm, "Admob_SB_ShowCall_H_Ecpm")                   \
  X(ShowSmallBanner_M_Ecpm, "Admob_SB_ShowCall_M_Ecpm")                   \
  X(ShowSmallBanner_L_Ecpm, "Admob_SB_ShowCall_L_Ecpm")                   \
  X(ShowSmallAdaptiveBanner_H_Ecpm, "Admob_AB_ShowCall_H_Ecpm")           \
  X(ShowSmallAdaptiveBanner_M_Ecpm, "Admob_AB_ShowCall_M_Ecpm")           \
  X(ShowSmallAdaptiveBanner_L_Ecpm, "Admob_AB_ShowCall_L_Ecpm")           \
  X(ShowSmallSmartBanner_H_Ecpm, "Admob_SMB_ShowCall_H_Ecpm")             \
  X(ShowSmallSmartBanner_M_Ecpm, "Admob_SMB_ShowCall_M_Ecpm")             \
  X(ShowSmallSmartBanner_L_Ecpm, "Admob_SMB_ShowCall_L_Ecpm")             \
  X(ShowMediumBanner_H_Ecpm, "Admob_MB_ShowCall_H_Ecpm")                  \
  X(ShowMediumBanner_M_Ecpm, "Admob_MB_ShowCall_M_Ecpm")                  \
  X(ShowMediumBanner_L_Ecpm, "Admob_MB_ShowCall_L_Ecpm")                  \
  X(SmallBannerLoaded_H_Ecpm, "Admob_SB_Loaded_H_Ecpm")                   \
  X(SmallBannerLoaded_M_Ecpm, "Admob_SB_Loaded_M_Ecpm")                   \
  X(SmallBannerLoaded_L_Ecpm, "Admob_SB_Loaded_L_Ecpm")                   \
  X(SmallAdaptiveBannerLoaded_H_Ecpm, "Admob_AB_Loaded_H_Ecpm")           \
  X(SmallAdaptiveBannerLoaded_M_Ecpm, "Admob_AB_Loaded_M_Ecpm")           \
  X(SmallAdaptiveBannerLoaded_L_Ecpm, "Admob_AB_Loaded_L_Ecpm")           \
  X(SmallSmartBannerLoaded_H_Ecpm, "Admob_SMB_Loaded_H_Ecpm")             \
  X(SmallSmartBannerLoaded_M_Ecpm, "Admob_SMB_Loaded_M_Ecpm")             \
  X(SmallSmartBannerLoaded_L_Ecpm, "Admob_SMB_Loaded_L_Ecpm")             \
  X(MediumBannerLoaded_H_Ecpm, "Admob_MB_Loaded_H_Ecpm")                  \
  X(MediumBannerLoaded_M_Ecpm, "Admob_MB_Loaded_M_Ecpm")                  \
  X(MediumBannerLoaded_L_Ecpm, "Admob_MB_Loaded_L_Ecpm")                  \
  X(SmallBannerNoInventory_H_Ecpm, "Admob_SB_NoInventory_H_Ecpm")         \
  X(SmallBannerNoInventory_M_Ecpm, "Admob_SB_NoInventory_M_Ecpm")         \
  X(SmallBannerNoInventory_L_Ecpm, "Admob_SB_NoInventory_L_Ecpm")         \
  X(SmallAdaptiveBannerNoInventory_H_Ecpm, "Admob_AB_NoInventory_H_Ecpm") \
  X(SmallAdaptiveBannerNoInventory_M_Ecpm, "Admob_AB_NoInventory_M_Ecpm") \
  X(SmallAdaptiveBannerNoInventory_L_Ecpm, "Admob_AB_NoInventory_L_Ecpm") \
  X(SmallSmartBannerNoInventory_H_Ecpm, "Admob_SMB_NoInventory_H_Ecpm")   \
  X(SmallSmartBannerNoInventory_M_Ecpm, "Admob_SMB_NoInventory_M_Ecpm")   \
  X(SmallSmartBannerNoInventory_L_Ecpm, "Admob_SMB_NoInventory_L_Ecpm")   \
  X(MediumBannerNoInventory_H_Ecpm, "Admob_MB_NoInventory_H_Ecpm")        \
  X(MediumBannerNoInventory_M_Ecpm, "Admob_MB_NoInventory_M_Ecpm")        \
  X(MediumBannerNoInventory_L_Ecpm, "Admob_MB_NoInventory_L_Ecpm")        \
  X(SmallBannerDisplayed_H_Ecpm, "Admob_SB_Displayed_H_Ecpm")             \
  X(SmallBannerDisplayed_M_Ecpm, "Admob_SB_Displayed_M_Ecpm")             \
  X(SmallBannerDisplayed_L_Ecpm, "Admob_SB_Displayed_L_Ecpm")             \
  X(SmallAdaptiveBannerDisplayed_H_Ecpm, "Admob_AB_Displayed_H_Ecpm")     \
  X(SmallAdaptiveBannerDisplayed_M_Ecpm, "Admob_AB_Displayed_M_Ecpm")     \
  X(SmallAdaptiveBannerDisplayed_L_Ecpm, "Admob_AB_Displayed_L_Ecpm")     \
  X(SmallSmartBannerDisplayed_H_Ecpm, "Admob_SMB_Displayed_H_Ecpm")       \
  X(SmallSmartBannerDisplayed_M_Ecpm, "Admob_SMB_Displayed_M_Ecpm")       \
  X(SmallSmartBannerDisplayed_L_Ecpm, "Admob_SMB_Displayed_L_Ecpm")       \
  X(MediumBannerDisplayed_H_Ecpm, "Admob_MB_Displayed_H_Ecpm")            \
  X(MediumBannerDisplayed_M_Ecpm, "Admob_MB_Displayed_M_Ecpm")            \
  X(MediumBannerDisplayed_L_Ecpm, "Admob_MB_Displayed_L_Ecpm")            \
  X(SmallBannerClicked, nullptr)                                          \
  X(SmallAdaptiveBannerClicked, nullptr)                                  \
  X(SmallSmartBannerClicked, nullptr)                                     \
  X(MediumBannerClicked, nullptr)                                         \
  X(SmallBannerClosed_H_Ecpm, nullptr)                                    \
  X(SmallBannerClosed_M_Ecpm, nullptr)                                    \
  X(SmallBannerClosed_L_Ecpm, nullptr)                                    \
  X(SmallAdaptiveBannerClosed_H_Ecpm, nullptr)                            \
  X(SmallAdaptiveBannerClosed_M_Ecpm, nullptr)                            \
  X(SmallAdaptiveBannerClosed_L_Ecpm, nullptr)                            \
  X(SmallSmartBannerClosed_H_Ecpm, nullptr)                               \
  X(SmallSmartBannerClosed_M_Ecpm, nullptr)                               \
  X(SmallSmartBannerClosed_L_Ecpm, nullptr)                               \
  X(MediumBannerClosed_H_Ecpm, nullptr)                                   \
  X(MediumBannerClosed_M_Ecpm, nullptr)                                   \
  X(MediumBannerClosed_L_Ecpm, nullptr)                                   \
  X(SmallBannerOflline, nullptr)                                          \
  X(InterstialOffline, nullptr)                                           \
  X(RewardOFline, nullptr)

namespace rr {

// A member's value is its position in the list, since no entry sets one explicitly: Initializing
// is 0, LoadRewardedInterstitialAd, the twelfth entry, is 11, and RewardOFline, the last, is 164.
// Inserting or moving an entry shifts the value of each one behind it, which matters to code that
// keeps or compares the raw numbers; appending leaves the existing values alone. The fixed int32_t
// type lets a cast produce numbers that match no member, so the lookup functions check the range
// before they use a value as an index.
enum class AdmobGAEvents : int32_t {
// The list passes two arguments to whatever macro it is given, so this one must accept the name
// even though only the identifier is used. It is undefined again right after the enumeration so
// that it does not reach the files that include this header. RR_ADMOB_GA_EVENTS stays defined,
// because the source file expands it again for the count and for both name tables.
#define RR_ADMOB_GA_MEMBER(member, name) member,
  // Each expansion brings its own comma, so none is written here; the one left after the last
  // member is allowed in an enumeration.
  RR_ADMOB_GA_EVENTS(RR_ADMOB_GA_MEMBER)
#undef RR_ADMOB_GA_MEMBER
};

// One more than the last value, and the size of both name tables. It is written by hand, so adding
// an event means raising it in the same change: with 166 entries and 165 here, the static_assert
// in the source file stops the build. It stands outside the enumeration, so it is not itself an
// event and needs no entry in the list.
inline constexpr int32_t kAdmobGAEventCount = 165;

// The member's own name ("InterstialOffline"), for diagnostics.
const char* admob_ga_event_name(AdmobGAEvents event);
// The analytics name the event reports, or nullptr when it has none.
const char* analytics_name(AdmobGAEvents event);

}  // namespace rr

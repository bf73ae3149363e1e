/*
 * Runs the manager from creation to its first ad requests. Creation picks the ad unit set and
 * decides from the memory size whether ads are allowed. Init then starts the SDK, whose completion
 * is moved to the main thread, where it marks the manager ready from the adapter names, creates
 * the full-screen ad objects and sends the first loads. The order matters: units are chosen before
 * objects are made from them, and objects exist before they are loaded. The rest resets
 * process-wide state and exposes operations and statuses by name, checking banner positions on the
 * way in.
 */
#include "ads/ad_manager/admob_ads_manager.hpp"

#include "ads/analytics/admob_ga_helper.hpp"
#include "ads/analytics/logging.hpp"
#include "ads/mediation/constantss.hpp"
#include "platform/ads_sdk/ads_sdk_service.hpp"
#include "platform/engine/engine.hpp"

namespace rr {

namespace {
using E = AdmobGAEvents;
// The bound itself counts as low memory: 1024 MB gives no ads, 1025 MB gives ads. Both log lines
// below spell the number out, so they have to change together with it.
constexpr int kMemoryGateMb = 1024;
constexpr const char* kMemoryLowLine =
    "XJ >> System Memory is less than or equal to 1024, Not Showing Ads";
constexpr const char* kMemoryHighLine = "XJ >> System Memory is greater than 1024, Showing Ads";
constexpr const char* kInitializedLine = "XJ >> Admob:Initialized";
constexpr const char* kAdapterLinePrefix = "XJ >> Adapter: ";
constexpr const char* kNotReadyMiddle = " not ready.Name=";
constexpr const char* kReadySuffix = " is initialized.";
constexpr const char* kNoSdkLine = "Ad manager: no advertising SDK is installed; Init does nothing";
constexpr const char* kExampleAdapterWord = "ExampleClass";
constexpr const char* kNetworkAdapterWord = "MobileAds";
}  // namespace

// Returns a reference into the manager, so the result must not be kept beyond the manager's life.
const AdmobId& AdmobAdsManager::ADMOB_ID() const {
  return id_set_ == IdSet::Test ? TestAdmob_ID : AndroidAdmob_ID;
}

// Looked up again on each call and null when the engine has no SDK, so callers test the result
// before using it.
MobileAdsSdk* AdmobAdsManager::sdk() const {
  return find_ads_sdk(engine());
}

// Only the two listed kinds of connection count; any other value is treated as offline.
bool AdmobAdsManager::online() const {
  const NetworkReachability n = engine().device().network();
  return n == NetworkReachability::CarrierData || n == NetworkReachability::LocalAreaNetwork;
}

void AdmobAdsManager::awake() {
  engine().device().set_keep_screen_on(true);
  engine().dont_destroy_on_load(object_ref());
  // The choice is made once, here. Changing enableTestAds after creation no longer affects which
  // units are requested.
  id_set_ = enableTestAds ? IdSet::Test : IdSet::Android;
  if (engine().device().system_memory_mb() <= kMemoryGateMb) {
    Logging::Log(kMemoryLowLine);
    // load_banner reads this status and makes no request while it is NOAds.
    adsStatus = AdType::NOAds;
  } else {
    Logging::Log(kMemoryHighLine);
    adsStatus = AdType::Ads;
  }
}

void AdmobAdsManager::Init() {
  AdmobGA_Helper::GA_Log(E::Initializing);
  MobileAdsSdk* s = sdk();
  if (!s) {
    Logging::Log(kNoSdkLine);
    return;
  }
  // on_main wraps the step so that the completion, raised on an SDK thread, only queues it. If the
  // manager is gone by the time the step runs, the step is skipped.
  s->SdkInitialize(on_main<const SdkAdapterStatusMap&>(
      [](AdmobAdsManager& m, const SdkAdapterStatusMap& adapters) {
        m.on_sdk_initialized(adapters);
      }));
}

void AdmobAdsManager::on_sdk_initialized(const SdkAdapterStatusMap& adapters) {
  Logging::Log(kInitializedLine);
  AdmobGA_Helper::GA_Log(E::Initialized);
  // The adapters are handled before the loads below, so the readiness flags are already decided
  // when the first ad answers arrive. An adapter that is not ready is logged and reported but does
  // not stop the start-up.
  for (const auto& [name, status] : adapters) {
    if (status.state == SdkAdapterState::NotReady) {
      Logging::Log(kAdapterLinePrefix + status.description + kNotReadyMiddle + name);
      AdmobGA_Helper::GA_Log(E::AdaptersNotInitialized);
    } else if (status.state == SdkAdapterState::Ready) {
      Logging::Log(kAdapterLinePrefix + name + kReadySuffix);
      MediationAdapterConsent(name);
    }
  }
  // The objects come first because the full-screen loads work on them. Banners need no such step:
  // load_banner creates its own view for each request. The video interstitial gets its objects
  // here but no load.
  CreateAdsObjects();
  create_video_objects();
  LoadRewardedVideo();
  LoadSmallBanner();
  LoadMediumBanner();
  LoadInterstitial();
}

// Matches by case-sensitive substring, so a longer class name ending in "MobileAds" counts. Either
// word sets both flags, and show_banner does nothing until both are set. A name with neither word
// leaves the flags as they are, so one matching adapter is enough whatever the order of the map.
void AdmobAdsManager::MediationAdapterConsent(const std::string& name) {
  if (name.find(kExampleAdapterWord) != std::string::npos) {
    isAdmobInitialized = true;
    isAdmobBannerInitialized = true;
  }
  if (name.find(kNetworkAdapterWord) != std::string::npos) {
    isAdmobInitialized = true;
    isAdmobBannerInitialized = true;
  }
}

void AdmobAdsManager::CreateAdsObjects() {
  MobileAdsSdk* s = sdk();
  if (!s) return;
  const AdmobId& id = ADMOB_ID();
  // Each format gets one object per tier, in the order H, M, L. Assigning the shared pointers lets
  // go of the objects held before.
  interstitial = s->CreateInterstitial(id.ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM);
  interstitial2 = s->CreateInterstitial(id.ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM);
  interstitial3 = s->CreateInterstitial(id.ADMOB_INTERTITIAL_AD_ID_LOW_ECPM);
  rewardBasedVideoHighEcpm = s->CreateRewarded(id.ADMOB_REWARDED_AD_ID_High_ECPM);
  rewardBasedVideoMediumEcpm = s->CreateRewarded(id.ADMOB_REWARDED_AD_ID_Medium_ECPM);
  rewardBasedVideoLowEcpm = s->CreateRewarded(id.ADMOB_REWARDED_AD_ID_Low_ECPM);
  // The new objects have no handlers yet. A flag left true from an earlier object would mark the
  // new one as already bound. The video row is cleared in create_video_objects, next to its own
  // objects.
  for (bool& b : full_screen_bound_[static_cast<int>(FullScreenFormat::Interstitial)]) b = false;
  for (bool& b : full_screen_bound_[static_cast<int>(FullScreenFormat::Rewarded)]) b = false;
}

// The video interstitial's loads and shows expect their objects to exist, and only its close
// handlers make replacements, so the first three are made at start-up too.
void AdmobAdsManager::create_video_objects() {
  MobileAdsSdk* s = sdk();
  if (!s) return;
  const AdmobId& id = ADMOB_ID();
  videoAd = s->CreateInterstitial(id.ADMOB_VIDEO_AD_ID_HIGH_ECPM);
  videoAd2 = s->CreateInterstitial(id.ADMOB_VIDEO_AD_ID_MEDIUM_ECPM);
  videoAd3 = s->CreateInterstitial(id.ADMOB_VIDEO_AD_ID_LOW_ECPM);
  for (bool& b : full_screen_bound_[static_cast<int>(FullScreenFormat::Video)]) b = false;
}

void AdmobAdsManager::reset_process_state() {
  MediationHandler::reset_statuses();
  Constantss::reset();
  NotifyReward = nullptr;
  // Each format starts with exactly its H flag set, which is where its walk down the tiers begins.
  // A new process-wide field has to be added to this method as well, or its value carries over
  // into the next run.
  Interstitial_High = Video_High_Ecpm = RewardVideo_High_ECPM = true;
  Interstitial_Medium = Interstitial_Low = false;
  Video_Medium_Ecpm = Video_Low_Ecpm = false;
  RewardVideo_Medium_Ecpm = RewardVideo_Low_Ecpm = false;
  SmallBanner_High_Ecpm = smallAdaptiveBanner_High_Ecpm = SmallSmartBanner_High_Ecpm =
      MediumBanner_High_Ecpm = true;
  SmallBanner_Medium_Ecpm = SmallBanner_LowEcpm = false;
  SmallAdaptiveBanner_Medium_Ecpm = SmallAdaptiveBanner_Low_Ecpm = false;
  SmallSmartBanner_Medium_Ecpm = SmallSmartBanner_Low_Ecpm = false;
  MediumBanner_Medium_Ecpm = MediumBanner_Low_Ecpm = false;
  isSmallBannerLoaded = isMediumBannerLoaded = false;
  // The hook types differ but share the Hook base, so one loop over base pointers clears them all.
  // Entries left in a hook would still refer to the manager of the earlier run.
  for (Hook* h : std::initializer_list<Hook*>{
           &mediumECPM, &lowEcpm, &videomediumEcpm, &videoLowEcpm, &RewardVideoMediumECPM,
           &RewardVideoLowECPM, &SmallBannerMediumECPM, &SmallBannerLowEcpm,
           &SmallAdaptivebannerMediumEcpm, &SmallAdaptivebannerLowEcpm, &SmallsmartBannermediumEcpm,
           &SmallsmartBannerLowEcpm, &MediumbannerMediumEcpm, &MediumbannerLowEcpm})
    h->clear();
}

void AdmobAdsManager::ShowRewardedVideoBtnEvent() {
  // The callback may run long after this call, so it holds a Ref rather than `this`; if the
  // manager has been destroyed, get() yields null and the reward step is skipped.
  Ref<AdmobAdsManager> self = ref<AdmobAdsManager>();
  ShowRewardedVideo([self] {
    if (AdmobAdsManager* m = self.get()) m->EventGiveReward();
  });
}

void AdmobAdsManager::EventGiveReward() {
  Logging::Log("Reward Successfully Given!");
}

namespace {
// Taken from the last enumerator so that the check follows the enum. The message in valid_position
// states the range as text and has to be kept in step by hand.
constexpr int32_t kLastPosition = static_cast<int32_t>(SdkBannerPosition::Center);
bool valid_position(int32_t p) {
  // The check comes before the cast, so a bad number from a scene never becomes an enum value.
  // With Center as 6, a position of 7 or -1 is logged and the show is dropped.
  if (p >= 0 && p <= kLastPosition) return true;
  Logging::Log("Ad manager: banner position " + std::to_string(p) + " is not 0 to 6; ignored");
  return false;
}
}  // namespace

void AdmobAdsManager::show_small_banner_at(int32_t p) {
  if (valid_position(p)) ShowSmallBanner(static_cast<SdkBannerPosition>(p));
}
void AdmobAdsManager::show_medium_banner_at(int32_t p) {
  if (valid_position(p)) ShowMediumBanner(static_cast<SdkBannerPosition>(p));
}
void AdmobAdsManager::show_small_adaptive_banner_at(int32_t p) {
  if (valid_position(p)) ShowSmallAdaptiveBanner(static_cast<SdkBannerPosition>(p));
}
void AdmobAdsManager::show_small_smart_banner_at(int32_t p) {
  if (valid_position(p)) ShowSmallSmartBanner(static_cast<SdkBannerPosition>(p));
}

void AdmobAdsManager::describe(TypeBuilder<AdmobAdsManager>& t) {
  // The names are what scenes refer to, so renaming a method must leave its text alone. The four
  // banner shows are bound to the whole-number adapters, not to the methods that take the enum.
  t.op("Init", &AdmobAdsManager::Init)
      .op("LoadSmallBanner", &AdmobAdsManager::LoadSmallBanner)
      .op("LoadMediumBanner", &AdmobAdsManager::LoadMediumBanner)
      .op("LoadSmallAdaptiveBanner", &AdmobAdsManager::LoadSmallAdaptiveBanner)
      .op("LoadSmallSmartBanner", &AdmobAdsManager::LoadSmallSmartBanner)
      .op("LoadInterstitial", &AdmobAdsManager::LoadInterstitial)
      .op("LoadVideo", &AdmobAdsManager::LoadVideo)
      .op("LoadRewardedVideo", &AdmobAdsManager::LoadRewardedVideo)
      .op("LoadRewardedInterstitial", &AdmobAdsManager::LoadRewardedInterstitial)
      .op("ShowInterstitial", &AdmobAdsManager::ShowInterstitial)
      .op("ShowVideo", &AdmobAdsManager::ShowVideo)
      .op("ShowSmallBanner", &AdmobAdsManager::show_small_banner_at)
      .op("ShowMediumBanner", &AdmobAdsManager::show_medium_banner_at)
      .op("ShowSmallAdaptiveBanner", &AdmobAdsManager::show_small_adaptive_banner_at)
      .op("ShowSmallSmartBanner", &AdmobAdsManager::show_small_smart_banner_at)
      .op("HideSmallBannerEvent", &AdmobAdsManager::HideSmallBannerEvent)
      .op("HideSmallAdaptiveBannerEvent", &AdmobAdsManager::HideSmallAdaptiveBannerEvent)
      .op("HideSmallSmartBannerEvent", &AdmobAdsManager::HideSmallSmartBannerEvent)
      .op("HideMediumBannerEvent", &AdmobAdsManager::HideMediumBannerEvent)
      .op("ShowRewardedVideoBtnEvent", &AdmobAdsManager::ShowRewardedVideoBtnEvent)
      .op("EventGiveReward", &AdmobAdsManager::EventGiveReward)
      .field("enableTestAds", &AdmobAdsManager::enableTestAds)
      .field("rewardedInterstitialLoaded", &AdmobAdsManager::rewardedInterstitialLoaded)
      .field("isSmallAdaptiveBannerLoaded", &AdmobAdsManager::isSmallAdaptiveBannerLoaded)
      .field("isSmallSmartBannerLoaded", &AdmobAdsManager::isSmallSmartBannerLoaded)
      .field("isAdmobInitialized", &AdmobAdsManager::isAdmobInitialized)
      .field("isAdmobBannerInitialized", &AdmobAdsManager::isAdmobBannerInitialized);
  // Exposes a status as a whole number that is read afresh on each access, with no setter. The
  // getter keeps the pointer, so it must be given a variable that lives as long as the type
  // description; the statuses are static.
  auto status = [&t](const char* name, AdLoadingStatus* s) {
    t.property(name, [s](AdmobAdsManager&) { return Value(static_cast<int32_t>(*s)); });
  };
  status("iAdStatus", &iAdStatus);
  status("vAdStatus", &vAdStatus);
  status("rAdStatus", &rAdStatus);
  status("riAdStatus", &riAdStatus);
  status("smallBannerStatus", &smallBannerStatus);
  status("smallAdaptiveBannerStatus", &smallAdaptiveBannerStatus);
  status("smallSmartBannerStatus", &smallSmartBannerStatus);
  status("mediumBannerStatus", &mediumBannerStatus);
  t.property("adsStatus", [](AdmobAdsManager&) { return Value(static_cast<int32_t>(adsStatus)); });
  t.property("isAdPlaying", [](AdmobAdsManager&) { return Value(Constantss::isAdPlaying); });
}

}  // namespace rr

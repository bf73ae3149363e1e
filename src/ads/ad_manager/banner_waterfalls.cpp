// The four banner kinds, built from one pattern: load a hidden view for the current tier, move
// down a tier (through the kind's fallback hook) when a tier fails, show the current tier's view
// at an anchor, hide. The kinds differ only in the ways BannerKind lists.
#include <stdexcept>

#include "ads/ad_manager/admob_ads_manager.hpp"
#include "ads/ad_manager/tier_flags.hpp"
#include "ads/analytics/admob_ga_helper.hpp"
#include "ads/analytics/logging.hpp"

namespace rr {

namespace {

using E = AdmobGAEvents;
using Tier = AdmobAdsManager::Tier;

using BannerFormat = AdmobAdsManager::BannerFormat;
constexpr BannerFormat kSmall = BannerFormat::Small, kAdaptive = BannerFormat::Adaptive,
                       kSmart = BannerFormat::Smart, kMedium = BannerFormat::Medium;
// Unscoped so that the values convert to the plain int that on_banner_event takes. That method
// treats any value other than the first two as kPaid.
enum EventStep { kOpening = 0, kClosed = 1, kPaid = 2 };

// The banner events are laid out per step as four kinds of three tiers (clicked: one per kind).
constexpr E event_at(E first, BannerFormat kind, Tier t) {
  // Three tiers per kind, so the medium banner's L tier is 3 * 3 + 2 = 11 places after the small
  // banner's H tier, and the smart banner's M tier is 2 * 3 + 1 = 7 places after it.
  return static_cast<E>(static_cast<int32_t>(first) + static_cast<int>(kind) * 3 +
                        static_cast<int>(t));
}
// These checks stop the build if the event list is reordered or an entry is inserted where it
// breaks the layout. Without them a shifted list would silently report the wrong event.
static_assert(event_at(E::LoadSmallBanner_H_Ecpm, kMedium, Tier::L) == E::LoadMediumBanner_L_Ecpm);
static_assert(event_at(E::ShowSmallBanner_H_Ecpm, kSmart, Tier::M) ==
              E::ShowSmallSmartBanner_M_Ecpm);
static_assert(event_at(E::SmallBannerLoaded_H_Ecpm, kAdaptive, Tier::L) ==
              E::SmallAdaptiveBannerLoaded_L_Ecpm);
static_assert(event_at(E::SmallBannerNoInventory_H_Ecpm, kMedium, Tier::H) ==
              E::MediumBannerNoInventory_H_Ecpm);
static_assert(event_at(E::SmallBannerDisplayed_H_Ecpm, kSmart, Tier::L) ==
              E::SmallSmartBannerDisplayed_L_Ecpm);
static_assert(event_at(E::SmallBannerClosed_H_Ecpm, kMedium, Tier::L) ==
              E::MediumBannerClosed_L_Ecpm);
// The clicked events have no tiers, so the offset is the kind alone: 3 for the medium banner.
static_assert(static_cast<int32_t>(E::SmallBannerClicked) + static_cast<int32_t>(kMedium) ==
              static_cast<int32_t>(E::MediumBannerClicked));

// The fixed differences between the kinds: log texts, with one entry per tier in the order H, M,
// L, and the switches that load, show, hide and failure handling consult.
struct BannerTexts {
  const char* tag;
  const char* request[3];
  const char* loaded[3];
  const char* displayed[3];
  const char* closed[3];
  const char* will_display[3];
  const char* not_loaded;  // low tier with an empty slot; nullptr: no line
  const char* error_prefix;
  // Where a new view is created; show_banner later moves it to the position its caller asks for.
  SdkBannerPosition anchor;
  // The view already in the slot is destroyed before a new one takes its place. Otherwise the slot
  // just lets go of its pointer.
  bool destroy_before_create;
  // Subscribes to the SDK's Paid event, which is then logged and reported as a click.
  bool handles_paid;
  // After a failed load the status becomes NotLoaded instead of NoInventory.
  bool failure_leaves_not_loaded;
  // A show first calls hideSmallBanner, before any readiness check.
  bool show_hides_all;
  // Hiding touches only the current tier's view instead of all three slots.
  bool hide_current_only;
};

// Each text ends with a separator because the SDK's failure text is appended to it.
constexpr const char* kNoInventory[3] = {
    "NoInventory_H_Ecpm :: ", "NoInventory_M_Ecpm :: ", "NoInventory_L_Ecpm :: "};
constexpr const char* kShowCall[3] = {"ShowCall_H_Ecpm", "ShowCall_M_Ecpm", "ShowCall_L_Ecpm"};
constexpr const char* kHide = "Hide";
constexpr const char* kClicked = "Clicked";
// These two lines are written only for the smart banner's H tier, directly in the SDK's event
// handler, and so before the queued step writes the usual line.
constexpr const char* kSmartClosedRaw = "HandleAdClosed event received";
constexpr const char* kSmartPaidRaw = "HandleAdLeftApplication event received";

// Rows are indexed by the BannerFormat value, so they must stay in the enum's order. The five
// switches that end a row are positional too: the small banner's false, false, false, true, false
// turns on show_hides_all alone.
constexpr BannerTexts kKinds[4] = {
    {"smallBanner",
     {"LoadRequest_H_Ecpm", "LoadRequest_M_Ecpm", "LoadRequest_L_Ecpm"},
     {"Loaded_H_Ecpm", "Loaded_M_Ecpm", "Loaded_L_Ecpm"},
     {"Displayed_H_Ecpm", "Displayed_M_Ecpm", "Displayed_L_Ecpm"},
     {"Closed_H_Ecpm", "Closed_M_Ecpm", "Closed_L_Ecpm"},
     {"WillDisplay", "WillDisplay_M_Ecpm", "WillDisplay_L_Ecpm"},
     nullptr,
     "Small Banner Error: ",
     SdkBannerPosition::TopLeft,
     false,
     false,
     false,
     true,
     false},
    {"smallAdaptiveBanner",
     {"LoadRequest_H_Ecpm", "LoadRequest_M_Ecpm", "LoadRequest_L_Ecpm"},
     {"Loaded_H_Ecpm", "Loaded_M_Ecpm", "Loaded_L_Ecpm"},
     {"Displayed_H_Ecpm", "Displayed_M_Ecpm", "Displayed_L_Ecpm"},
     {"Closed", "Closed", "Closed"},
     {"WillDisplay_H_Ecpm", "WillDisplay_M_Ecpm", "WillDisplay_L_Ecpm"},
     "AdNotLoaded_L_Ecpm",
     "Small Adaptive Banner Error: ",
     SdkBannerPosition::Top,
     true,
     true,
     false,
     false,
     false},
    {"smallSmartBanner",
     {"LoadRequest", "LoadRequest_M_Ecpm", "LoadRequest_L_Ecpm"},
     {"Loaded", "Loaded_M_Ecpm)", "Loaded_L_Ecpm)"},
     {"Displayed", "Displayed_M_Ecpm", "Displayed_L_Ecpm"},
     {"Closed", "Closed", "Closed"},
     {"WillDisplay_H_Ecpm", "WillDisplay_M_Ecpm", "WillDisplay_L_Ecpm"},
     "AdNotLoaded",
     "Small Smart Banner Error: ",
     SdkBannerPosition::Top,
     true,
     true,
     false,
     false,
     true},
    {"mediumBanner",
     {"LoadRequest_H_Ecpm", "LoadRequest_M_Ecpm", "LoadRequest_L_Ecpm"},
     {"Loaded_H_Ecpm", "Loaded_M_Ecpm", "Loaded_L_Ecpm"},
     {"Displayed_H_Ecpm", "Displayed_M_Ecpm", "Displayed_L_Ecpm"},
     {"Closed", "Closed", "Closed"},
     {"WillDisplay_H_Ecpm", "WillDisplay_M_Ecpm", "WillDisplay_L_Ecpm"},
     "AdNotLoaded",
     "Medium Banner Error: ",
     SdkBannerPosition::BottomLeft,
     false,
     false,
     true,
     false,
     false},
};

// For example, the small banner with "Loaded_H_Ecpm" gives "XJ >>
// Admob:smallBanner:Loaded_H_Ecpm".
std::string line(BannerFormat kind, const char* text) {
  return std::string("XJ >> Admob:") + kKinds[static_cast<int>(kind)].tag + ":" + text;
}

}  // namespace

// One kind's view of the manager's own fields. It holds references and pointers, not copies, so
// writes through it change the manager. It is built afresh at each use and must not be kept for a
// later callback.
struct AdmobAdsManager::BannerKind {
  BannerFormat id;
  TierFlags flags;
  bool& ready;
  AdLoadingStatus& status;
  // In tier order H, M, L, as are the units below, so one tier index serves both.
  std::shared_ptr<SdkBanner>* slots[3];
  Hook& medium_hook;
  Hook& low_hook;
  // The kind's public load method. It is also the operation stored in the fallback hooks, so
  // adding and removing must both use it for the entries to match.
  void (AdmobAdsManager::*load)();
  const std::string* units[3];

  const BannerTexts& texts() const { return kKinds[static_cast<int>(id)]; }
  // The hook of the tier below `t` (none below L).
  Hook* next_hook(Tier t) const {
    // A request at H registers with the medium hook and one at M with the low hook. L is the end
    // of the walk, so it gets null and callers must test for that.
    return t == Tier::H ? &medium_hook : (t == Tier::M ? &low_hook : nullptr);
  }
};

AdmobAdsManager::BannerKind AdmobAdsManager::banner_kind(BannerFormat kind) {
  const AdmobId& id = ADMOB_ID();
  // The small, adaptive and smart kinds request the same three ad units and differ only in size
  // and handling. The medium banner has units of its own.
  const std::string* small_units[3] = {&id.ADMOB_BANNER_AD_ID_HIGH__ECPM,
                                       &id.ADMOB_BANNER_AD_ID_MEDIUM__ECPM,
                                       &id.ADMOB_BANNER_AD_ID_LOW__ECPM};
  switch (kind) {
    case kAdaptive:
      return {kind,
              {smallAdaptiveBanner_High_Ecpm, SmallAdaptiveBanner_Medium_Ecpm,
               SmallAdaptiveBanner_Low_Ecpm},
              isSmallAdaptiveBannerLoaded,
              smallAdaptiveBannerStatus,
              {&SmallAdaptiveBannerhighEcpm, &SmallAdaptiveBannerMediumEcpm,
               &SmallAdaptiveBannerLowEcpm},
              SmallAdaptivebannerMediumEcpm,
              SmallAdaptivebannerLowEcpm,
              &AdmobAdsManager::LoadSmallAdaptiveBanner,
              {small_units[0], small_units[1], small_units[2]}};
    case kSmart:
      return {kind,
              {SmallSmartBanner_High_Ecpm, SmallSmartBanner_Medium_Ecpm, SmallSmartBanner_Low_Ecpm},
              isSmallSmartBannerLoaded,
              smallSmartBannerStatus,
              {&SmallSmartBannerHighEcpm, &SmallSmartBannermediumEcpm, &SmallSmartBannerLowEcpm},
              SmallsmartBannermediumEcpm,
              SmallsmartBannerLowEcpm,
              &AdmobAdsManager::LoadSmallSmartBanner,
              {small_units[0], small_units[1], small_units[2]}};
    case kMedium:
      return {kind,
              {MediumBanner_High_Ecpm, MediumBanner_Medium_Ecpm, MediumBanner_Low_Ecpm},
              isMediumBannerLoaded,
              mediumBannerStatus,
              {&MediumBannerHighEcpm, &MediumBannerMediumEcpm, &MediumBannerLowEcpm},
              MediumbannerMediumEcpm,
              MediumbannerLowEcpm,
              &AdmobAdsManager::LoadMediumBanner,
              {&id.ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM, &id.ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM,
               &id.ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM}};
    default:
      // The small banner is the default case, so a value outside the enum is handled as small too.
      // The id is set to kSmall to keep the texts and events within their tables.
      return {kSmall,
              {SmallBanner_High_Ecpm, SmallBanner_Medium_Ecpm, SmallBanner_LowEcpm},
              isSmallBannerLoaded,
              smallBannerStatus,
              {&SmallBanner_High_ECPM, &SmallBanner_Medium_ECPM, &SmallBanner_Low_ECPM},
              SmallBannerMediumECPM,
              SmallBannerLowEcpm,
              &AdmobAdsManager::LoadSmallBanner,
              {small_units[0], small_units[1], small_units[2]}};
  }
}

// Requests a view for the current tier and leaves it hidden. The answer arrives later through
// on_banner_loaded or on_banner_failed, and a failure at H or M calls this method again through
// the hook, with the next tier then current.
void AdmobAdsManager::load_banner(BannerFormat kind_id) {
  BannerKind k = banner_kind(kind_id);
  // A kind that is already ready is not requested again; on_banner_failed clears the flag before
  // it retries.
  if (k.ready || adsStatus == AdType::NOAds || !online()) return;
  const std::optional<Tier> tier = k.flags.current();
  if (!tier) return;
  const int ti = tier_index(*tier);
  Logging::Log(line(k.id, k.texts().request[ti]));
  AdmobGA_Helper::GA_Log(event_at(E::LoadSmallBanner_H_Ecpm, k.id, *tier));
  // Registered before the request goes out, so that the fallback is in place by the time a failure
  // is handled.
  if (Hook* h = k.next_hook(*tier)) h->add(entry(k.load));
  MobileAdsSdk* s = sdk();
  if (!s) {
    Logging::Log("Ad manager: no advertising SDK; the banner request is dropped");
    return;
  }
  std::shared_ptr<SdkBanner>& slot = *k.slots[ti];
  // Done before the slot is overwritten, while the old view can still be reached.
  if (k.texts().destroy_before_create && slot) slot->Destroy();
  SdkBannerSize size = SdkBannerSize::Banner();
  if (k.id == kAdaptive) size = s->SdkAdaptiveBannerSize(kSdkFullWidth);
  if (k.id == kSmart) size = s->smart_banner();
  if (k.id == kMedium) size = SdkBannerSize::MediumRectangle();
  slot = s->CreateBanner(*k.units[ti], size, k.texts().anchor);
  // The handlers run after this call has returned, so they capture the tier and kind by value and
  // build a new BannerKind then. Capturing `k` by reference would leave them with a dead local.
  const Tier t = *tier;
  const BannerFormat kid = k.id;
  // All handlers are attached before Load, so an early answer cannot be missed.
  slot->Loaded += on_main<>([kid, t](AdmobAdsManager& m) { m.on_banner_loaded(kid, t); });
  slot->FailedToLoad += on_main<const SdkLoadFailure&>(
      [kid, t](AdmobAdsManager& m, const SdkLoadFailure& f) { m.on_banner_failed(kid, t, f); });
  slot->Opening += on_main<>([kid, t](AdmobAdsManager& m) { m.on_banner_event(kid, t, kOpening); });
  auto closed = on_main<>([kid, t](AdmobAdsManager& m) { m.on_banner_event(kid, t, kClosed); });
  const bool smart_high = kid == kSmart && t == Tier::H;
  // The raw line is written at once on the raising thread; only the rest of the work waits for the
  // main thread.
  slot->Closed += [closed, smart_high] {
    if (smart_high) Logging::Log(kSmartClosedRaw);
    closed();
  };
  if (k.texts().handles_paid) {
    auto paid = on_main<>([kid, t](AdmobAdsManager& m) { m.on_banner_event(kid, t, kPaid); });
    slot->Paid += [paid, smart_high](const SdkAdValue&) {
      if (smart_high) Logging::Log(kSmartPaidRaw);
      paid();
    };
  }
  slot->Load(SdkRequest{});
  // A requested view stays out of sight until show_banner shows it.
  slot->Hide();
}

// Shows the current tier's view if its slot holds one, whether or not its ad has arrived. With an
// empty slot, L starts a load, while H and M do nothing more.
void AdmobAdsManager::show_banner(BannerFormat kind_id, SdkBannerPosition position) {
  const BannerTexts& texts = kKinds[static_cast<int>(kind_id)];
  if (texts.show_hides_all) hideSmallBanner();
  try {
    // Both flags are set from the adapter names when the SDK has started, so earlier show calls
    // end here without a log line or an event.
    if (!isAdmobInitialized || !isAdmobBannerInitialized) return;
    BannerKind k = banner_kind(kind_id);
    const std::optional<Tier> tier = k.flags.current();
    if (!tier) return;
    const int ti = tier_index(*tier);
    Logging::Log(line(k.id, kShowCall[ti]));
    AdmobGA_Helper::GA_Log(event_at(E::ShowSmallBanner_H_Ecpm, k.id, *tier));
    // A copy of the pointer keeps the view alive through the calls below even if its slot is
    // replaced meanwhile.
    std::shared_ptr<SdkBanner> view = *k.slots[ti];
    if (view) {
      Logging::Log(line(k.id, k.texts().will_display[ti]));
      view->Hide();
      view->Show();
      view->SetPosition(position);
    } else if (*tier == Tier::L) {
      // This call only requests a view; since the new view is hidden, it takes another show call
      // to display it.
      if (k.texts().not_loaded) Logging::Log(line(k.id, k.texts().not_loaded));
      (this->*k.load)();
    }
  } catch (const std::exception& e) {
    // An exception derived from std::exception ends the show with a log line and does not reach
    // the caller. The text comes from `texts`, which is fetched outside the try block so that it
    // is still in scope here.
    Logging::Log(std::string(texts.error_prefix) + e.what());
  }
}

// Hides views without destroying them or clearing the ready flag, so a later show can use them
// again.
void AdmobAdsManager::hide_banner(BannerFormat kind_id) {
  BannerKind k = banner_kind(kind_id);
  if (k.texts().hide_current_only) {
    const std::optional<Tier> tier = k.flags.current();
    if (!tier) return;
    if (const std::shared_ptr<SdkBanner>& view = *k.slots[tier_index(*tier)]) {
      Logging::Log(line(k.id, kHide));
      view->Hide();
    }
    return;
  }
  // Slots of tiers the walk has left may still hold views, so all three are visited. One line is
  // logged per view found, which can mean up to three for one call.
  for (std::shared_ptr<SdkBanner>* slot : k.slots) {
    if (*slot) {
      Logging::Log(line(k.id, kHide));
      (*slot)->Hide();
    }
  }
}

void AdmobAdsManager::on_banner_loaded(BannerFormat kind_id, Tier t) {
  BannerKind k = banner_kind(kind_id);
  // Answers are queued, so one can arrive for a tier that is no longer current. It is dropped so
  // that it cannot change the status or the ready flag.
  if (!k.flags.is_set(t)) return;
  k.status = AdLoadingStatus::Loaded;
  Logging::Log(line(k.id, k.texts().loaded[tier_index(t)]));
  AdmobGA_Helper::GA_Log(event_at(E::SmallBannerLoaded_H_Ecpm, k.id, t));
  // The tier has an ad, so the step to the next tier is withdrawn. The entry is rebuilt from the
  // same manager and load method that load_banner added.
  if (Hook* h = k.next_hook(t)) h->remove(entry(k.load));
  k.ready = true;
}

// Moves the walk down one tier. If H fails, M becomes the only flag set and the medium hook runs
// the load again, which registers with the low hook and requests M. If M fails too, the low hook
// requests L. A failure at L changes no flag, so the next load call asks for L again.
void AdmobAdsManager::on_banner_failed(BannerFormat kind_id, Tier t,
                                       const SdkLoadFailure& failure) {
  BannerKind k = banner_kind(kind_id);
  if (!k.flags.is_set(t)) return;
  k.status = k.texts().failure_leaves_not_loaded ? AdLoadingStatus::NotLoaded
                                                 : AdLoadingStatus::NoInventory;
  Logging::Log(line(k.id, kNoInventory[tier_index(t)]) + failure.text());
  AdmobGA_Helper::GA_Log(event_at(E::SmallBannerNoInventory_H_Ecpm, k.id, t));
  // Must come before the hook runs, because load_banner returns at once while the kind is ready.
  k.ready = false;
  if (t == Tier::H) {
    // The flag moves before the hook is invoked; in the other order the retry would request the
    // failed tier again.
    k.flags.only(Tier::M);
    if (!k.medium_hook.empty()) k.medium_hook.invoke();
  } else if (t == Tier::M) {
    k.flags.only(Tier::L);
    if (!k.low_hook.empty()) k.low_hook.invoke();
  }
}

// Handles a view's opening, closing and paid events on the main thread. As with load answers,
// events from a tier that is no longer current are ignored.
void AdmobAdsManager::on_banner_event(BannerFormat kind_id, Tier t, int step) {
  BannerKind k = banner_kind(kind_id);
  if (!k.flags.is_set(t)) return;
  const int ti = tier_index(t);
  if (step == kOpening) {
    Logging::Log(line(k.id, k.texts().displayed[ti]));
    AdmobGA_Helper::GA_Log(event_at(E::SmallBannerDisplayed_H_Ecpm, k.id, t));
  } else if (step == kClosed) {
    Logging::Log(line(k.id, k.texts().closed[ti]));
    AdmobGA_Helper::GA_Log(event_at(E::SmallBannerClosed_H_Ecpm, k.id, t));
  } else {
    Logging::Log(line(k.id, kClicked));
    AdmobGA_Helper::GA_Log(
        static_cast<E>(static_cast<int32_t>(E::SmallBannerClicked) + static_cast<int32_t>(k.id)));
  }
  // Each of these steps also withdraws the fallback, as a successful load does.
  if (Hook* h = k.next_hook(t)) h->remove(entry(k.load));
}

// The small and medium flags are process-wide and outlive a manager, while the adaptive and smart
// flags belong to one manager and start false with it.
bool AdmobAdsManager::IsSmallBannerReady() {
  return isSmallBannerLoaded;
}
bool AdmobAdsManager::IsSmallAdaptiveBannerReady() {
  return isSmallAdaptiveBannerLoaded;
}
bool AdmobAdsManager::IsSmallSmartBannerReady() {
  return isSmallSmartBannerLoaded;
}
bool AdmobAdsManager::IsMediumBannerReady() {
  return isMediumBannerLoaded;
}

// The load methods take no arguments so that their addresses fit the hook entries and the scene
// operations.
void AdmobAdsManager::LoadSmallBanner() {
  load_banner(kSmall);
}
void AdmobAdsManager::LoadSmallAdaptiveBanner() {
  load_banner(kAdaptive);
}
void AdmobAdsManager::LoadSmallSmartBanner() {
  load_banner(kSmart);
}
void AdmobAdsManager::LoadMediumBanner() {
  load_banner(kMedium);
}

void AdmobAdsManager::ShowSmallBanner(SdkBannerPosition p) {
  show_banner(kSmall, p);
}
void AdmobAdsManager::ShowSmallAdaptiveBanner(SdkBannerPosition p) {
  show_banner(kAdaptive, p);
}
void AdmobAdsManager::ShowSmallSmartBanner(SdkBannerPosition p) {
  show_banner(kSmart, p);
}
void AdmobAdsManager::ShowMediumBanner(SdkBannerPosition p) {
  show_banner(kMedium, p);
}

// Hiding the smart banner affects its current tier only; the other three kinds hide every view
// they hold.
void AdmobAdsManager::HideSmallBannerEvent() {
  hide_banner(kSmall);
}
void AdmobAdsManager::HideSmallAdaptiveBannerEvent() {
  hide_banner(kAdaptive);
}
void AdmobAdsManager::HideSmallSmartBannerEvent() {
  hide_banner(kSmart);
}
void AdmobAdsManager::HideMediumBannerEvent() {
  hide_banner(kMedium);
}

}  // namespace rr

/*
 * Builds a debug overlay from two sources: the ad manager's current flags, statuses and hook
 * counts, read afresh on each draw, and a short tail of the log. The constructor registers a log
 * sink that keeps the newest ad lines in a deque behind a mutex, and the destructor takes it out
 * again. Drawing gathers both, sizes the panel to fit them and stores the rectangle of its X,
 * which the hit test then reads. The visibility flag and that rectangle have no lock, so toggling,
 * drawing and hit testing belong on one thread.
 */
#include "app/ads/ad_inspector.hpp"

#include <algorithm>

#include "ads/ad_manager/admob_ads_manager.hpp"
#include "ads/mediation/constantss.hpp"
#include "app/ui/palette.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"

namespace rr::app {

namespace {

// Log lines that start with exactly this text are kept, so a change to the ad layer's log prefix
// has to be made here too or the tail stays empty.
constexpr const char* kAdLinePrefix = "XJ >> ";

const char* status_name(AdLoadingStatus s) {
  switch (s) {
    case AdLoadingStatus::NotLoaded:
      return "NotLoaded";
    case AdLoadingStatus::Loading:
      return "Loading";
    case AdLoadingStatus::Loaded:
      return "Loaded";
    case AdLoadingStatus::NoInventory:
      return "NoInventory";
  }
  // Reached only by a value outside the enumerators above.
  return "?";
}

// The highest flag set wins: with both medium and low on, the result is "M". With none on it is
// "-".
std::string tier(bool h, bool m, bool l) {
  return h ? "H" : m ? "M" : l ? "L" : "-";
}

}  // namespace

AdInspector::AdInspector() {
  // The callback holds a raw pointer to this object, which is why the class cannot be copied. The
  // prefix test runs before the lock, so unrelated log lines never wait for the mutex.
  sink_ = Log::add_sink([this](const std::string& line) {
    if (line.rfind(kAdLinePrefix, 0) != 0) return;
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
    // One line comes in per call, so dropping one from the front is enough to hold the limit.
    if (lines_.size() > kKeptLines) lines_.pop_front();
  });
}

AdInspector::~AdInspector() {
  // The sink refers to the deque and the mutex, so it has to be removed before those members are
  // destroyed.
  Log::remove_sink(sink_);
}

std::vector<std::string> AdInspector::last_lines() const {
  // Returns a copy made under the lock, so the caller can draw the lines while other threads go on
  // logging.
  std::lock_guard lock(mutex_);
  return {lines_.begin(), lines_.end()};
}

std::vector<AdFormatRow> AdInspector::rows(Engine& engine) {
  using M = AdmobAdsManager;
  M* m = engine.find_object_of_type<M>(true);
  if (!m) return {};
  // The order here is the order on screen. The rewarded interstitial has no tier flags or hook
  // lists to read, so its row gets a fixed "-" and zeros.
  return {
      {"iad", tier(M::Interstitial_High, M::Interstitial_Medium, M::Interstitial_Low),
       status_name(MediationHandler::iAdStatus), m->IsInterstitialAdReady(), M::mediumECPM.size(),
       M::lowEcpm.size()},
      {"vad", tier(M::Video_High_Ecpm, M::Video_Medium_Ecpm, M::Video_Low_Ecpm),
       status_name(MediationHandler::vAdStatus), m->IsVideoAdReady(), M::videomediumEcpm.size(),
       M::videoLowEcpm.size()},
      {"rad", tier(M::RewardVideo_High_ECPM, M::RewardVideo_Medium_Ecpm, M::RewardVideo_Low_Ecpm),
       status_name(MediationHandler::rAdStatus), m->IsRewardedAdReady(),
       M::RewardVideoMediumECPM.size(), M::RewardVideoLowECPM.size()},
      {"riad", "-", status_name(MediationHandler::riAdStatus), m->IsRewardedInterstitialAdReady(),
       0, 0},
      {"smallBanner",
       tier(M::SmallBanner_High_Ecpm, M::SmallBanner_Medium_Ecpm, M::SmallBanner_LowEcpm),
       status_name(MediationHandler::smallBannerStatus), m->IsSmallBannerReady(),
       M::SmallBannerMediumECPM.size(), M::SmallBannerLowEcpm.size()},
      {"smallAdaptiveBanner",
       tier(M::smallAdaptiveBanner_High_Ecpm, M::SmallAdaptiveBanner_Medium_Ecpm,
            M::SmallAdaptiveBanner_Low_Ecpm),
       status_name(MediationHandler::smallAdaptiveBannerStatus), m->IsSmallAdaptiveBannerReady(),
       M::SmallAdaptivebannerMediumEcpm.size(), M::SmallAdaptivebannerLowEcpm.size()},
      {"smallSmartBanner",
       tier(M::SmallSmartBanner_High_Ecpm, M::SmallSmartBanner_Medium_Ecpm,
            M::SmallSmartBanner_Low_Ecpm),
       status_name(MediationHandler::smallSmartBannerStatus), m->IsSmallSmartBannerReady(),
       M::SmallsmartBannermediumEcpm.size(), M::SmallsmartBannerLowEcpm.size()},
      {"mediumBanner",
       tier(M::MediumBanner_High_Ecpm, M::MediumBanner_Medium_Ecpm, M::MediumBanner_Low_Ecpm),
       status_name(MediationHandler::mediumBannerStatus), m->IsMediumBannerReady(),
       M::MediumbannerMediumEcpm.size(), M::MediumbannerLowEcpm.size()},
  };
}

std::optional<PixelRect> AdInspector::close_button() const {
  // The rectangle has zero width until the first draw, so an inspector that was just toggled on
  // has no X to press yet.
  if (!shown_ || close_.w <= 0) return std::nullopt;
  return close_;
}

void AdInspector::draw(Engine& engine, UiBatch& batch, int width, int height) {
  if (!shown_) return;
  float k = static_cast<float>(height) / 720.0f;
  float px = 15 * k, line = 21 * k;
  auto rs = rows(engine);
  auto lines = last_lines();
  // The 3 covers the title, the column heads and spare room; an empty table still takes one line
  // for its message. With 8 rows and 10 log lines at a height of 720 that is 21 lines of 21 px
  // plus 20, or 461 px.
  float h = line * static_cast<float>(3 + std::max<size_t>(rs.size(), 1) + lines.size()) + 20 * k;
  PixelRect panel{10 * k, 10 * k, std::min(static_cast<float>(width) - 20 * k, 760 * k), h};
  batch.rect(panel, palette::with_alpha(palette::kBackdrop, 0.86f), 10 * k, 2 * k);
  float xs = 30 * k;
  // Kept in window pixels for the hit test, and recomputed on each draw so it follows a resized
  // window.
  close_ = {panel.x + panel.w - xs - 8 * k, panel.y + 8 * k, xs, xs};
  batch.disc(close_, palette::kKnob);
  batch.text_box("X", close_, xs * 0.55f, palette::kInkDark, 0);
  float x = panel.x + 14 * k, y = panel.y + 12 * k + line * 0.8f;
  const Color head = palette::kAccent, text = palette::kInk, dim = palette::kInkDim;
  batch.text_line("Ad inspector (F2 or the gamepad's Back closes it)", x, y, px * 1.1f, head);
  y += line;
  if (rs.empty()) {
    batch.text_line("no ad manager in this run", x, y, px, dim);
    y += line;
  } else {
    // Column offsets for a window 720 px tall; the factor k scales them with the text so the
    // columns keep their proportions.
    const float cols[] = {0, 210, 260, 390, 460};
    const char* titles[] = {"format", "tier", "status", "ready", "hooks M/L"};
    for (int c = 0; c < 5; ++c) batch.text_line(titles[c], x + cols[c] * k, y, px, dim);
    y += line;
    for (const AdFormatRow& r : rs) {
      batch.text_line(r.format, x, y, px, text);
      batch.text_line(r.tier, x + cols[1] * k, y, px, text);
      batch.text_line(r.status, x + cols[2] * k, y, px, text);
      batch.text_line(r.ready ? "yes" : "no", x + cols[3] * k, y, px,
                      r.ready ? palette::kGood : text);
      batch.text_line(std::to_string(r.medium_hooks) + " / " + std::to_string(r.low_hooks),
                      x + cols[4] * k, y, px, text);
      y += line;
    }
  }
  for (const std::string& l : lines) {
    batch.text_line(l, x, y, px * 0.85f, dim);
    y += line;
  }
}

}  // namespace rr::app

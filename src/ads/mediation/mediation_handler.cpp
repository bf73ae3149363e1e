/*
 * Restores the shared load statuses and the ad type to the header's initial values. They are
 * static, so this affects every handler at once, and it changes only these fields: no ad is hidden
 * or unloaded. A status added to the header needs a line here too, or it would carry over from one
 * test case to the next.
 */
#include "ads/mediation/mediation_handler.hpp"

namespace rr {

void MediationHandler::reset_statuses() {
  iAdStatus = AdLoadingStatus::NotLoaded;
  smallBannerStatus = AdLoadingStatus::NotLoaded;
  smallAdaptiveBannerStatus = AdLoadingStatus::NotLoaded;
  smallSmartBannerStatus = AdLoadingStatus::NotLoaded;
  mediumBannerStatus = AdLoadingStatus::NotLoaded;
  vAdStatus = AdLoadingStatus::NotLoaded;
  rAdStatus = AdLoadingStatus::NotLoaded;
  riAdStatus = AdLoadingStatus::NotLoaded;
  adsStatus = AdType::NOAds;
}

}  // namespace rr

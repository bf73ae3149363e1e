/*
 * Restores the shared ad flags; the values repeat the header's initialisers, so a new flag or a
 * changed default has to be edited in both places.
 */
#include "ads/mediation/constantss.hpp"

namespace rr {

void Constantss::reset() {
  adsRemoteConfigStatus = "1";
  isAdPlaying = false;
  isGamePaused = false;
  showInterstitial = true;
}

}  // namespace rr

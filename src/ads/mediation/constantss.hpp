// Process-wide ad flags shared by the screens and the ad manager. Main thread only.
#pragma once

#include <string>

namespace rr {

class Constantss {
 public:
  Constantss() = delete;

  // The full-screen loads refuse to start while this equals "0".
  static inline std::string adsRemoteConfigStatus = "1";
  // True while an interstitial or a video interstitial is on screen.
  static inline bool isAdPlaying = false;
  static inline bool isGamePaused = false;
  static inline bool showInterstitial = true;

  // Puts every flag back to its start value, as at the start of a run (tests use it between cases).
  static void reset();
};

}  // namespace rr

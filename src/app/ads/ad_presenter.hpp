// The simulated ads on the desktop screen. A full-screen ad (interstitial, video, rewarded) is an
// "Advertisement" card over the whole window: an interstitial's close button appears after a short
// countdown; a rewarded ad counts "reward in N s" and earns when it reaches 0, while closing it
// earlier earns nothing. Banners sit at their anchor with their sizes. While a card covers the
// window the game's frames stop, as a phone pauses a game under an ad; closing it hands the close
// to the SDK, whose queued events the game handles on the frames after.
#pragma once

#include <optional>
#include <string>

#include "app/ui/ui_batch.hpp"
#include "app/ui/ui_layout.hpp"
#include "platform/ads_sdk/local_ads_sdk.hpp"

namespace rr {
class Engine;
}

namespace rr::app {

inline constexpr float kInterstitialCloseSeconds = 3.0f;
inline constexpr float kRewardSeconds = 5.0f;

class AdPresenter {
 public:
  // Once per frame before the game's frame, with the real time since the last one. Takes over
  // closing from the simulated network the first time it sees it. Returns whether a full-screen
  // ad covers the window (the device's step then leaves the game unstepped).
  bool update(Engine& engine, float real_dt);
  bool covering() const { return on_screen_.has_value(); }
  void draw(Engine& engine, UiBatch& batch, int width, int height);

  // The close button (or Enter / Esc / the gamepad's B once it is shown). True when taken.
  bool click(float x, float y);
  bool close_key();
  // The card's close button; empty until it may be pressed.
  std::optional<PixelRect> close_button() const;
  // Seconds until the card earns (rewarded) or may close (interstitial).
  float seconds_left() const;
  bool rewarded() const { return on_screen_ && on_screen_->rewarded; }
  // The line on the card that tells the player how to close it.
  std::string close_hint() const;

 private:
  bool can_close() const;
  void close();

  Engine* engine_ = nullptr;
  std::optional<LocalAdsSdk::Presentation> on_screen_;
  float shown_ = 0;
  bool earned_ = false;
  int width_ = 0, height_ = 0;
};

// Window pixels per density-independent pixel of a banner.
float banner_scale(int width, int height);
// Where a banner of `w` x `h` dp sits for an anchor on a window.
PixelRect banner_rect(SdkBannerPosition anchor, float w_dp, float h_dp, int width, int height);
// The part of the window left to the game: the strips of the banners shown at the top and the
// bottom are the banners' own, as a phone layout gives them theirs.
PixelRect game_area(const Engine& engine, int width, int height);

}  // namespace rr::app

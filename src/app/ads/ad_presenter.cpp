/*
 * Puts the local ad SDK's state on the window and turns the player's input into closing. Each
 * frame the update copies the SDK's current presentation, advances the time it has been up and
 * claims a reward when the count runs out; drawing then paints the banners and, over them, the
 * card. Countdown, close button, hint and input all derive from that copied presentation and its
 * elapsed time, so they agree within a frame. Drawing also records the window size, without which
 * there is no button to hit. The free functions place banners and work out the area left for the
 * game.
 */
#include "app/ads/ad_presenter.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/ui/palette.hpp"
#include "platform/ads_sdk/ads_sdk_service.hpp"
#include "platform/ads_sdk/simulated_ad_network.hpp"
#include "platform/engine/engine.hpp"

namespace rr::app {

namespace {

// Null when the engine has no ads SDK or has one of another type; the callers then behave as if
// there were no ads.
LocalAdsSdk* local_sdk(const Engine& engine) {
  return dynamic_cast<LocalAdsSdk*>(find_ads_sdk(engine));
}

constexpr Color kCardBack = palette::with_alpha(palette::kBackdrop, 0.97f);
constexpr Color kAccent = palette::kAccent;

}  // namespace

float banner_scale(int, int height) {
  // Follows the height alone: 720 gives 1 and 1080 gives 1.5. Windows under 360 px tall stay at
  // 0.5 so a banner does not shrink further.
  return std::max(0.5f, static_cast<float>(height) / 720.0f);
}

PixelRect banner_rect(SdkBannerPosition anchor, float w_dp, float h_dp, int width, int height) {
  float k = banner_scale(width, height);
  // A width of zero or less stands for a banner as wide as the window. A 320 x 50 banner at the
  // bottom of a 1280 x 720 window becomes x 480, y 670, w 320, h 50.
  float w = w_dp > 0 ? w_dp * k : static_cast<float>(width), h = h_dp * k;
  float W = static_cast<float>(width), H = static_cast<float>(height);
  float cx = (W - w) * 0.5f;
  switch (anchor) {
    case SdkBannerPosition::Top:
      return {cx, 0, w, h};
    case SdkBannerPosition::Bottom:
      return {cx, H - h, w, h};
    case SdkBannerPosition::TopLeft:
      return {0, 0, w, h};
    case SdkBannerPosition::TopRight:
      return {W - w, 0, w, h};
    case SdkBannerPosition::BottomLeft:
      return {0, H - h, w, h};
    case SdkBannerPosition::BottomRight:
      return {W - w, H - h, w, h};
    case SdkBannerPosition::Center:
      return {cx, (H - h) * 0.5f, w, h};
  }
  return {cx, 0, w, h};
}

PixelRect game_area(const Engine& engine, int width, int height) {
  float top = 0, bottom = static_cast<float>(height);
  if (LocalAdsSdk* sdk = local_sdk(engine)) {
    for (const LocalAdsSdk::BannerView& b : sdk->banner_views()) {
      // The same test as in draw, so space is reserved only for banners that are painted.
      if (!b.visible || !b.loaded) continue;
      PixelRect r = banner_rect(b.position, static_cast<float>(b.size.width),
                                static_cast<float>(b.size.height), width, height);
      switch (b.position) {
        case SdkBannerPosition::Top:
        case SdkBannerPosition::TopLeft:
        case SdkBannerPosition::TopRight:
          // Banners on one edge overlap rather than stack, so the deepest one sets the strip.
          top = std::max(top, r.y + r.h);
          break;
        case SdkBannerPosition::Bottom:
        case SdkBannerPosition::BottomLeft:
        case SdkBannerPosition::BottomRight:
          bottom = std::min(bottom, r.y);
          break;
        case SdkBannerPosition::Center:
          break;  // over the middle of the screen: no strip can be given to it
      }
    }
  }
  // A banner taller than half the window leaves the game its half.
  float h = static_cast<float>(height);
  top = std::min(top, h * 0.5f);
  // The top is already held to the upper half and the bottom is held to the lower half, so the
  // height returned cannot be negative.
  bottom = std::max(bottom, std::max(top, h * 0.5f));
  return {0, top, static_cast<float>(width), bottom - top};
}

bool AdPresenter::update(Engine& engine, float real_dt) {
  // Kept because close() is reached from input handlers that have no engine to pass; before the
  // first update it does nothing.
  engine_ = &engine;
  if (auto* sim = find_simulated_ad_network(engine); sim && sim->auto_close())
    sim->set_auto_close(false);
  LocalAdsSdk* sdk = local_sdk(engine);
  std::optional<LocalAdsSdk::Presentation> now = sdk ? sdk->presentation() : std::nullopt;
  // An ad counts as new when nothing was up or the unit id changed. Because close() clears the
  // stored presentation, the same unit shown again starts its count from zero.
  bool fresh = now && (!on_screen_ || on_screen_->ad_unit_id != now->ad_unit_id);
  if (!now) {
    on_screen_.reset();
    return false;
  }
  if (fresh) shown_ = 0, earned_ = false;
  on_screen_ = now;
  // The presentation and the elapsed time must both be current before seconds_left() is asked
  // below. A negative frame time is ignored so the count cannot run backwards.
  shown_ += std::max(0.0f, real_dt);
  if (now->rewarded && !earned_ && !now->reward_earned && seconds_left() <= 0) {
    // The result is stored, so a refused claim is tried again next frame while a granted one is
    // not repeated.
    earned_ = sdk->earn_reward();
  }
  return true;
}

float AdPresenter::seconds_left() const {
  if (!on_screen_) return 0;
  // A rewarded ad counts down its own duration if it has one, otherwise the default. An
  // interstitial 1.2 s into its 3 s has 1.8 left.
  float total = on_screen_->rewarded
                    ? static_cast<float>(on_screen_->duration.value_or(kRewardSeconds))
                    : kInterstitialCloseSeconds;
  return std::max(0.0f, total - shown_);
}

bool AdPresenter::can_close() const {
  // A rewarded ad may be closed at any time (early closing forfeits the reward).
  return on_screen_ && (on_screen_->rewarded || seconds_left() <= 0);
}

std::optional<PixelRect> AdPresenter::close_button() const {
  if (!can_close() || width_ <= 0) return std::nullopt;
  // 7.5% of the height but at least 40 px, to stay easy to hit. A 1280 x 720 window gives a 54 px
  // button at x 1204.4, y 21.6.
  float s = std::max(40.0f, static_cast<float>(height_) * 0.075f);
  return PixelRect{static_cast<float>(width_) - s * 1.4f, s * 0.4f, s, s};
}

void AdPresenter::close() {
  if (!engine_) return;
  if (LocalAdsSdk* sdk = local_sdk(*engine_)) sdk->close_presented();
  // Cleared at once, so covering() turns false without waiting for the next update to read the SDK
  // again.
  on_screen_.reset();
}

std::string AdPresenter::close_hint() const {
  if (!on_screen_) return "";
  if (!can_close()) return "the X to close it appears when the count reaches 0";
  std::string how = "Click or tap the X, or press Esc, Enter or the gamepad's A or B to close";
  if (on_screen_->rewarded && !earned_ && !on_screen_->reward_earned)
    return how + " (closing now forfeits the reward)";
  return how;
}

bool AdPresenter::click(float x, float y) {
  auto b = close_button();
  // Without a card this returns false and the click goes on to the game. With one, a press outside
  // the X or during the countdown is taken and has no effect.
  if (!b || !b->contains(x, y)) return covering();  // the card swallows clicks
  close();
  return true;
}

bool AdPresenter::close_key() {
  // A key pressed too early is taken like an early click, so it does not reach the game behind the
  // card.
  if (!can_close()) return covering();
  close();
  return true;
}

void AdPresenter::draw(Engine& engine, UiBatch& batch, int width, int height) {
  // The size must be stored before close_button() is called below, and clicks arriving between
  // frames are tested against it.
  width_ = width;
  height_ = height;
  float W = static_cast<float>(width), H = static_cast<float>(height);
  float k = H / 720.0f;
  if (LocalAdsSdk* sdk = local_sdk(engine)) {
    for (const LocalAdsSdk::BannerView& b : sdk->banner_views()) {
      if (!b.visible || !b.loaded) continue;
      PixelRect r = banner_rect(b.position, static_cast<float>(b.size.width),
                                static_cast<float>(b.size.height), width, height);
      batch.rect(r, Color{0.95f, 0.95f, 0.97f, 1}, 3 * k, 2 * k);
      PixelRect badge{r.x + 4 * k, r.y + 4 * k, 26 * k, 16 * k};
      batch.rect(badge, kAccent, 3 * k);
      batch.text_box("Ad", badge, 11 * k, palette::kInkDark, 0);
      std::string label = "Simulated banner " +
                          std::to_string(b.size.width > 0 ? b.size.width : 0) + "x" +
                          std::to_string(b.size.height);
      batch.text_box(label, {r.x, r.y, r.w, r.h * 0.6f}, std::min(18.0f, r.h * 0.3f) * 1.0f,
                     Color{0.15f, 0.15f, 0.2f, 1}, 0);
      batch.text_box(b.ad_unit_id, {r.x, r.y + r.h * 0.5f, r.w, r.h * 0.45f},
                     std::min(13.0f * k, r.h * 0.22f), Color{0.4f, 0.4f, 0.45f, 1}, 0);
    }
  }
  if (!on_screen_) return;
  batch.rect({0, 0, W, H}, kCardBack);
  PixelRect card{W * 0.2f, H * 0.18f, W * 0.6f, H * 0.64f};
  batch.rect(card, palette::kPanelRaised, 24 * k, 3 * k);
  batch.text_box("Advertisement", {card.x, card.y + 20 * k, card.w, 60 * k}, 44 * k, kAccent, 0);
  batch.text_box("A simulated full-screen ad", {card.x, card.y + 100 * k, card.w, 40 * k}, 24 * k,
                 palette::kInk, 0);
  batch.text_box(on_screen_->ad_unit_id, {card.x, card.y + 140 * k, card.w, 30 * k}, 16 * k,
                 palette::kInkDim, 0);
  // A little animated "product" so the card reads as a video.
  float t = shown_;
  for (int i = 0; i < 5; ++i) {
    // Each disc runs one radian ahead of the one before, so they pulse in a wave. At k = 1 the
    // diameter swings between 26 and 54 px, and subtracting half of it keeps the centres still.
    float phase = t * 2.0f + static_cast<float>(i);
    float s = (40 + 14 * std::sin(phase)) * k;
    batch.disc(
        {card.cx() - 200 * k + static_cast<float>(i) * 100 * k - s * 0.5f,
         card.cy() + 40 * k - s * 0.5f, s, s},
        Color{0.3f + 0.12f * static_cast<float>(i), 0.5f, 0.9f - 0.1f * static_cast<float>(i), 1});
  }
  // Rounded up so that 2.1 s reads 3 and the count shows 0 only when the time has run out.
  int secs = static_cast<int>(std::ceil(seconds_left()));
  std::string status;
  if (on_screen_->rewarded)
    status = earned_ || on_screen_->reward_earned ? "Reward earned - close to collect"
                                                  : "reward in " + std::to_string(secs) + " s";
  else if (secs > 0)
    status = "close in " + std::to_string(secs) + " s";
  batch.text_box(status, {card.x, card.y + card.h - 100 * k, card.w, 44 * k}, 28 * k, palette::kInk,
                 0);
  batch.text_box(close_hint(), {card.x, card.y + card.h - 56 * k, card.w, 40 * k}, 18 * k,
                 palette::kInkDim, 0);
  if (auto b = close_button()) {
    batch.disc(*b, palette::kKnob);
    batch.text_box("X", *b, b->h * 0.55f, palette::kInkDark, 0);
  }
}

}  // namespace rr::app

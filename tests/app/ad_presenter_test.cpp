/*
 * Drives AdPresenter without SDL events, checking when a full-screen ad holds the game, when it
 * may be closed and when a reward is paid, and then checks the banner geometry on its own. Ads
 * come from a scripted SDK whose loading and events advance with engine frames, while the
 * countdown advances through step_unless_covered. That split shapes the tests: frames are run
 * directly before the card is up, through the presenter afterwards, and a few more after a close
 * so that the SDK's events arrive.
 */
#include "app/ads/ad_presenter.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "app/game_app.hpp"
#include "platform/ads_sdk/ads_sdk_service.hpp"
#include "platform/ads_sdk/scripted_ads_sdk.hpp"
#include "platform/ads_sdk/sdk_interstitial.hpp"
#include "platform/ads_sdk/sdk_rewarded.hpp"
#include "platform/engine/engine.hpp"

namespace rr::app {
namespace {

constexpr float kStep = 1.0f / 60.0f;

class AdPresenterTest : public ::testing::Test {
 protected:
  void SetUp() override { sdk = &use_scripted_ads_sdk(engine); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kStep);
  }
  // Advances the presenter as the window loop does; returns how many game frames ran.
  int loop(float seconds) {
    // A covered step still moves the ad's countdown but counts as 0, so the sum is 0 for as long
    // as the card is up.
    int ran = 0;
    for (float t = 0; t < seconds; t += kStep)
      ran += step_unless_covered(engine, ads, kStep) ? 1 : 0;
    return ran;
  }
  std::shared_ptr<SdkInterstitial> shown_interstitial() {
    auto ad = sdk->CreateInterstitial("unit-iad");
    ad->Load(SdkRequest{});
    frames(5);
    // EXPECT rather than ASSERT, since gtest's fatal checks can't be used in a function that
    // returns a value.
    EXPECT_TRUE(ad->IsLoaded());
    ad->Show();
    // The request to show takes effect over a frame, so the card is ready to cover the game when
    // the caller starts its loop.
    frames(1);
    return ad;
  }
  Engine engine;
  ScriptedAdsSdk* sdk = nullptr;
  AdPresenter ads;
};

TEST_F(AdPresenterTest, an_interstitial_stops_the_game_until_its_close_button_is_pressed) {
  auto ad = shown_interstitial();
  bool closed = false;
  ad->Closed += [&] { closed = true; };
  UiBatch batch;
  ads.draw(engine, batch, 1280, 720);  // learns the window size
  // Kept as a second witness beside loop()'s own count that the engine's clock stood still.
  uint64_t before = engine.time().frame_count;
  EXPECT_EQ(loop(kInterstitialCloseSeconds - 0.5f), 0);
  EXPECT_EQ(engine.time().frame_count, before);
  EXPECT_FALSE(ads.close_button().has_value()) << "no way out before the countdown ends";
  EXPECT_TRUE(ads.click(1200, 40));  // swallowed by the card
  EXPECT_TRUE(ads.covering());
  // With the earlier stretch this makes the countdown plus 0.5 s, well clear of the moment when
  // the button appears.
  loop(1.0f);
  ASSERT_TRUE(ads.close_button().has_value());
  PixelRect b = *ads.close_button();
  EXPECT_TRUE(ads.click(b.cx(), b.cy()));
  EXPECT_FALSE(ads.covering());
  // The game runs again and the SDK's close event is handled on the frames after.
  EXPECT_GT(loop(0.2f), 0);
  EXPECT_TRUE(closed);
}

TEST_F(AdPresenterTest, a_rewarded_ad_pays_only_when_its_countdown_has_run_out) {
  struct Case {
    float watch;
    bool earns;
  };
  // The first case closes the ad halfway and must earn nothing; the second waits 0.2 s beyond the
  // countdown and must earn.
  for (Case c : {Case{kRewardSeconds * 0.5f, false}, Case{kRewardSeconds + 0.2f, true}}) {
    Engine e;
    ScriptedAdsSdk& s = use_scripted_ads_sdk(e);
    AdPresenter p;
    auto ad = s.CreateRewarded("unit-rad");
    bool earned = false;
    ad->UserEarnedReward += [&](const SdkReward&) { earned = true; };
    ad->Load(SdkRequest{});
    for (int i = 0; i < 5; ++i) e.frame(kStep);
    ad->Show();
    e.frame(kStep);
    for (float t = 0; t < c.watch; t += kStep) step_unless_covered(e, p, kStep);
    // Even a fully watched ad stays up until it is closed, so both cases go through close_key()
    // below.
    ASSERT_TRUE(p.covering());
    EXPECT_TRUE(p.rewarded());
    EXPECT_TRUE(p.close_key()) << "a rewarded ad may always be closed";
    // The reward is looked at only after these steps, because the SDK's events are handled on
    // engine frames and those resume after the close.
    for (int i = 0; i < 5; ++i) step_unless_covered(e, p, kStep);
    EXPECT_EQ(earned, c.earns) << "watched " << c.watch << " s";
  }
}

TEST(BannerRect, banners_sit_at_their_anchor_with_their_size) {
  struct Case {
    SdkBannerPosition anchor;
    int w, h;
  };
  for (auto [W, H] : {std::pair{1280, 720}, {1920, 1080}, {2340, 1080}}) {
    // One factor serves both width and height, so a banner keeps its shape: 320 by 50 must come
    // out as 320k by 50k at each window size.
    float k = banner_scale(W, H);
    for (Case c :
         {Case{SdkBannerPosition::Top, 320, 50}, Case{SdkBannerPosition::Bottom, 300, 250},
          Case{SdkBannerPosition::TopRight, 320, 50}, Case{SdkBannerPosition::BottomLeft, 320, 50},
          Case{SdkBannerPosition::Center, 300, 250}}) {
      // The size goes in unscaled; banner_rect applies the scale itself.
      PixelRect r = banner_rect(c.anchor, static_cast<float>(c.w), static_cast<float>(c.h), W, H);
      EXPECT_FLOAT_EQ(r.w, c.w * k);
      EXPECT_FLOAT_EQ(r.h, c.h * k);
      bool top = c.anchor == SdkBannerPosition::Top || c.anchor == SdkBannerPosition::TopRight;
      bool bottom =
          c.anchor == SdkBannerPosition::Bottom || c.anchor == SdkBannerPosition::BottomLeft;
      if (top) {
        EXPECT_FLOAT_EQ(r.y, 0);
      }
      if (bottom) {
        EXPECT_FLOAT_EQ(r.y + r.h, static_cast<float>(H));
      }
      if (c.anchor == SdkBannerPosition::TopRight) {
        EXPECT_FLOAT_EQ(r.x + r.w, static_cast<float>(W));
      }
      if (c.anchor == SdkBannerPosition::BottomLeft) {
        EXPECT_FLOAT_EQ(r.x, 0);
      }
      // The banner's middle must be the window's middle, 640 in a 1280-wide window, whatever the
      // scale makes of its width.
      if (c.anchor == SdkBannerPosition::Top || c.anchor == SdkBannerPosition::Center) {
        EXPECT_FLOAT_EQ(r.x + r.w * 0.5f, W * 0.5f);
      }
    }
    // An adaptive banner asked for the full width spans the window.
    PixelRect full =
        banner_rect(SdkBannerPosition::Bottom, static_cast<float>(kSdkFullWidth), 50, W, H);
    // The full-width marker is not a size to scale: the result is W itself, not the marker times
    // k.
    EXPECT_FLOAT_EQ(full.w, static_cast<float>(W));
  }
}

}  // namespace
}  // namespace rr::app

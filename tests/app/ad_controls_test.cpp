/*
 * Feeds hand-built SDL events to AdControls and checks which of them close an interstitial card or
 * the ad inspector, and which are left for the game. A scripted ads SDK installed in a real Engine
 * supplies the ad: it is loaded, given frames, shown, and then timed by step_unless_covered, which
 * moves the presenter on while the card holds the game still. Drawing comes before aiming, because
 * the tests take the close button's rectangle from the presenter or the inspector after a draw.
 * The result of handle() is the main evidence: true means the event was taken, false that the game
 * may have it.
 */
#include "app/ads/ad_controls.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/game_app.hpp"
#include "platform/ads_sdk/ads_sdk_service.hpp"
#include "platform/ads_sdk/scripted_ads_sdk.hpp"
#include "platform/ads_sdk/sdk_interstitial.hpp"
#include "platform/engine/engine.hpp"

namespace rr::app {
namespace ad_controls_test {

// One frame at 60 per second, so a loop that adds it up to 0.5 s makes about 30 steps.
constexpr float kStep = 1.0f / 60.0f;
constexpr int kW = 1280, kH = 720;

// Serves for press and release alike, as SDL keeps both in e.button; the casts drop any fraction
// of a pixel.
SDL_Event mouse(Uint32 type, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = static_cast<Sint32>(x);
  e.button.y = static_cast<Sint32>(y);
  return e;
}
// SDL reports touches as fractions of the window, not pixels, so x = 640 in the 1280-wide window
// is sent as 0.5. The handler needs kW and kH to turn it back.
SDL_Event finger(Uint32 type, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.x = x / kW;
  e.tfinger.y = y / kH;
  return e;
}
SDL_Event key(SDL_Keycode k) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = k;
  return e;
}
SDL_Event pad(Uint8 button) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = button;
  return e;
}

class AdControlsTest : public ::testing::Test {
 protected:
  void SetUp() override { sdk = &use_scripted_ads_sdk(engine); }
  // An interstitial on the card, with `seconds` of its countdown run.
  void show(float seconds) {
    // The order matters: load, run frames so that the load can finish, show, then one more frame
    // so that the card is up before its countdown is stepped.
    ad = sdk->CreateInterstitial("unit-iad");
    ad->Load(SdkRequest{});
    for (int i = 0; i < 5; ++i) engine.frame(kStep);
    ad->Show();
    engine.frame(kStep);
    for (float t = 0; t < seconds; t += kStep) step_unless_covered(engine, ads, kStep);
    UiBatch batch;
    ads.draw(engine, batch, kW, kH);
    // A fatal failure here leaves only show(), not the test that called it.
    ASSERT_TRUE(ads.covering());
  }
  Engine engine;
  ScriptedAdsSdk* sdk = nullptr;
  std::shared_ptr<SdkInterstitial> ad;
  AdPresenter ads;
  AdInspector inspector;
  // Built from the presenter and the inspector, so it must stay declared after both: members are
  // initialised in order of declaration.
  AdControls controls{ads, inspector};
};

// Each way of closing the card, as a sequence of events aimed at the X (or elsewhere).
struct CloseCase {
  std::string name;
  // Receives the X's rectangle as drawn, so that no case hard-codes where the button is.
  std::function<void(AdControls&, const PixelRect& x)> act;
  // Whether the card must be gone afterwards, and equally whether the SDK's Closed event must have
  // fired.
  bool closes;
};

TEST_F(AdControlsTest, the_card_closes_by_mouse_touch_keys_and_gamepad_only_through_its_x) {
  // Builds a press and release at the centre of the X from either event maker. The inner lambda
  // copies its captures, since it outlives this call's parameters.
  auto click = [](Uint32 down, Uint32 up, auto make) {
    return [=](AdControls& c, const PixelRect& x) {
      c.handle(make(down, x.cx(), x.cy()), kW, kH);
      c.handle(make(up, x.cx(), x.cy()), kW, kH);
    };
  };
  const CloseCase cases[] = {
      {"mouse on the X", click(SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, mouse), true},
      {"touch on the X", click(SDL_FINGERDOWN, SDL_FINGERUP, finger), true},
      {"Esc", [](AdControls& c, const PixelRect&) { c.handle(key(SDLK_ESCAPE), kW, kH); }, true},
      {"Enter", [](AdControls& c, const PixelRect&) { c.handle(key(SDLK_RETURN), kW, kH); }, true},
      {"pad A",
       [](AdControls& c, const PixelRect&) { c.handle(pad(SDL_CONTROLLER_BUTTON_A), kW, kH); },
       true},
      {"pad B",
       [](AdControls& c, const PixelRect&) { c.handle(pad(SDL_CONTROLLER_BUTTON_B), kW, kH); },
       true},
      {"mouse in the middle of the card",
       [](AdControls& c, const PixelRect&) {
         c.handle(mouse(SDL_MOUSEBUTTONDOWN, kW / 2, kH / 2), kW, kH);
         c.handle(mouse(SDL_MOUSEBUTTONUP, kW / 2, kH / 2), kW, kH);
       },
       false},
      {"pressed elsewhere, released on the X",
       [](AdControls& c, const PixelRect& x) {
         c.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, kH - 10), kW, kH);
         c.handle(mouse(SDL_MOUSEBUTTONUP, x.cx(), x.cy()), kW, kH);
       },
       false},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own engine, SDK and presenter instead of the fixture's, so a card closed
    // or left open by one case can't affect the next.
    Engine e;
    ScriptedAdsSdk& s = use_scripted_ads_sdk(e);
    AdPresenter p;
    AdInspector i;
    AdControls controls_here{p, i};
    auto a = s.CreateInterstitial("unit-iad");
    a->Load(SdkRequest{});
    for (int n = 0; n < 5; ++n) e.frame(kStep);
    a->Show();
    e.frame(kStep);
    bool closed = false;
    a->Closed += [&] { closed = true; };
    // Runs 0.2 s past the countdown, so rounding in the summed steps can't leave the X still
    // missing.
    for (float t = 0; t < kInterstitialCloseSeconds + 0.2f; t += kStep)
      step_unless_covered(e, p, kStep);
    UiBatch batch;
    p.draw(e, batch, kW, kH);
    ASSERT_TRUE(p.close_button().has_value());
    c.act(controls_here, *p.close_button());
    // Read straight after the events, before another step: the card goes at once, while the SDK
    // event needs engine frames.
    EXPECT_EQ(!p.covering(), c.closes);
    // Once the card is gone these steps run the engine, which delivers Closed. In the cases that
    // don't close it, the engine stays stopped and the flag stays false.
    for (int n = 0; n < 5; ++n) step_unless_covered(e, p, kStep);
    EXPECT_EQ(closed, c.closes) << "the SDK hears of the close";
  }
}

TEST_F(AdControlsTest, the_card_takes_every_press_and_stays_before_its_countdown_ends) {
  show(0.5f);
  // Spans x 1200 to 1260 and y 20 to 80, so the presses land at (1230, 50).
  PixelRect corner{static_cast<float>(kW) - 80, 20, 60, 60};  // where the X will be
  for (SDL_Event ev :
       {mouse(SDL_MOUSEBUTTONDOWN, corner.cx(), corner.cy()),
        mouse(SDL_MOUSEBUTTONUP, corner.cx(), corner.cy()), key(SDLK_ESCAPE), key(SDLK_RETURN),
        pad(SDL_CONTROLLER_BUTTON_A), pad(SDL_CONTROLLER_BUTTON_START)}) {
    // Both halves are needed: the event must be swallowed, and it must not have closed the card
    // early.
    EXPECT_TRUE(controls.handle(ev, kW, kH)) << "event " << ev.type << " reached the game";
    EXPECT_TRUE(ads.covering());
  }
  EXPECT_NE(ads.close_hint().find("appears"), std::string::npos) << ads.close_hint();
  // Adds a whole countdown to the half second already run, so it has surely ended and the hint
  // must change from waiting to how to close.
  for (float t = 0; t < kInterstitialCloseSeconds; t += kStep)
    step_unless_covered(engine, ads, kStep);
  EXPECT_NE(ads.close_hint().find("Esc"), std::string::npos) << ads.close_hint();
  EXPECT_NE(ads.close_hint().find("X"), std::string::npos) << ads.close_hint();
}

TEST_F(AdControlsTest, without_a_card_presses_reach_the_game_and_the_inspector_has_its_own_x) {
  // With no ad shown and the inspector hidden, the same presses that close a card must come back
  // unhandled.
  EXPECT_FALSE(controls.handle(mouse(SDL_MOUSEBUTTONDOWN, kW / 2, kH / 2), kW, kH));
  EXPECT_FALSE(controls.handle(key(SDLK_ESCAPE), kW, kH)) << "Esc is the game's back key";
  EXPECT_FALSE(controls.handle(pad(SDL_CONTROLLER_BUTTON_B), kW, kH));
  EXPECT_TRUE(controls.handle(pad(SDL_CONTROLLER_BUTTON_BACK), kW, kH));
  EXPECT_TRUE(inspector.shown());
  UiBatch batch;
  inspector.draw(engine, batch, kW, kH);
  ASSERT_TRUE(inspector.close_button().has_value());
  // A copy, because the inspector gives up its button once closed, as checked below.
  PixelRect x = *inspector.close_button();
  EXPECT_TRUE(controls.handle(finger(SDL_FINGERDOWN, x.cx(), x.cy()), kW, kH));
  EXPECT_TRUE(controls.handle(finger(SDL_FINGERUP, x.cx(), x.cy()), kW, kH));
  EXPECT_FALSE(inspector.shown());
  EXPECT_FALSE(inspector.close_button().has_value());
  EXPECT_TRUE(controls.handle(key(SDLK_F2), kW, kH));
  EXPECT_TRUE(inspector.shown());
  EXPECT_TRUE(controls.handle(key(SDLK_ESCAPE), kW, kH)) << "Esc closes the inspector first";
  EXPECT_FALSE(inspector.shown());
  inspector.toggle();
  // Reopening needs a fresh draw before there is a button to aim at again.
  inspector.draw(engine, batch, kW, kH);
  x = *inspector.close_button();
  controls.handle(mouse(SDL_MOUSEBUTTONDOWN, x.cx(), x.cy()), kW, kH);
  controls.handle(mouse(SDL_MOUSEBUTTONUP, x.cx(), x.cy()), kW, kH);
  EXPECT_FALSE(inspector.shown());
}

}  // namespace ad_controls_test
}  // namespace rr::app

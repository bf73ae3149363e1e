// A banner has its own strip of the window: no text or control of the match's HUD lies under it,
// whichever edge it is anchored to and whatever the window's size.
#include <gtest/gtest.h>

#include <sstream>

#include "app/ads/ad_presenter.hpp"
#include "app/ui/ui_layout.hpp"
#include "platform/ads_sdk/ads_sdk_service.hpp"
#include "platform/ads_sdk/scripted_ads_sdk.hpp"
#include "platform/ads_sdk/sdk_banner.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ui.hpp"
#include "scenario/scenario_runner.hpp"

namespace rr::app {
namespace banner_strip_test {

// Edges that merely touch do not count: with a strip ending at y = 50 and an area starting at y =
// 50, the test 50 < 50 is false.
bool overlaps(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(BannerStrip, no_hud_text_or_control_lies_under_a_banner) {
  std::ostringstream out, err;
  scenario::ScenarioRunner runner(scenario::scenario_game_setup, out, err);
  ASSERT_EQ(runner.run_text("load GamePlay_687\nadvance 6\n", "strip"), scenario::kPassed)
      << err.str();
  Engine& e = *runner.engine();
  // The cast gives null both when no ads SDK is found and when it is of another type, and then a
  // scripted one is put in its place.
  auto* sdk = dynamic_cast<LocalAdsSdk*>(find_ads_sdk(e));
  if (!sdk) sdk = &use_scripted_ads_sdk(e);
  struct Case {
    SdkBannerPosition anchor;
    SdkBannerSize size;
  };
  const Case cases[] = {{SdkBannerPosition::Top, SdkBannerSize::Banner()},
                        {SdkBannerPosition::TopLeft, SdkBannerSize::Banner()},
                        {SdkBannerPosition::Bottom, SdkBannerSize::Banner()},
                        {SdkBannerPosition::BottomRight, SdkBannerSize::Banner()},
                        {SdkBannerPosition::Top, {SdkBannerKind::Standard, kSdkFullWidth, 90}}};
  for (const Case& c : cases) {
    auto banner = sdk->CreateBanner("unit-banner", c.size, c.anchor);
    banner->Load(SdkRequest{});
    banner->Show();
    // Ten frames, about 0.17 s, let the engine run with the banner loaded and shown before its
    // strip is measured.
    for (int i = 0; i < 10; ++i) e.frame(1.0f / 60);
    for (auto [W, H] : {std::pair{1280, 720}, {1920, 1080}, {800, 600}}) {
      SCOPED_TRACE(std::to_string(W) + "x" + std::to_string(H) + " anchor " +
                   std::to_string(static_cast<int>(c.anchor)));
      PixelRect strip = banner_rect(c.anchor, static_cast<float>(c.size.width),
                                    static_cast<float>(c.size.height), W, H);
      PixelRect area = game_area(e, W, H);
      EXPECT_FALSE(overlaps(area, strip)) << "the game's area leaves the banner its strip";
      // An area squeezed to nothing would overlap no banner and pass the check above, so it must
      // keep over half the height: more than 360 of 720 pixels.
      EXPECT_GT(area.h, static_cast<float>(H) * 0.5f);
      int checked = 0;
      // The HUD is laid out in the reduced area, not the whole window, so node and strip
      // rectangles can be compared directly.
      for (const UiNode& n : layout_ui(e, area)) {
        GameObject* g = n.object.get();
        if (!g || !g->active_in_hierarchy()) continue;
        auto* t = g->get_component<Text>();
        bool control = g->get_component<Button>() != nullptr;
        bool text = t && !t->text.empty();
        // Plain images and empty texts may reach under the banner; a button counts even without
        // text.
        if (!control && !text) continue;
        ++checked;
        EXPECT_FALSE(overlaps(n.rect, strip)) << g->name << " lies under the banner";
      }
      // Without this count, an empty or inactive HUD would pass with nothing compared.
      EXPECT_GT(checked, 5) << "the HUD's texts and controls were looked at";
    }
    // Hiding comes before the next case, so each anchor is measured with one banner shown.
    banner->Hide();
    for (int i = 0; i < 10; ++i) e.frame(1.0f / 60);
    PixelRect whole = game_area(e, 1280, 720);
    EXPECT_FLOAT_EQ(whole.h, 720.0f) << "a hidden banner gives its strip back";
  }
}

}  // namespace banner_strip_test
}  // namespace rr::app

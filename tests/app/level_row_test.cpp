// The level list at every window shape: the shown page of tiles and its page arrows wholly on the
// screen and clear of the earnings, the page slid out of view off it or not drawn,
// and on a 16:9 window the row centred in the space the earnings leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "app/render/hud_clearance.hpp"
#include "app/ui/ui_layout.hpp"
#include "platform/engine/engine.hpp"
#include "scenario/scenario_runner.hpp"

namespace rr::app {
namespace level_row_test {

bool inside(const PixelRect& r, int w, int h) {
  return r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= static_cast<float>(w) + 0.5f &&
         r.y + r.h <= static_cast<float>(h) + 0.5f;
}

bool outside(const PixelRect& r, int w, int h) {
  return r.x >= static_cast<float>(w) - 0.5f || r.x + r.w <= 0.5f || r.y >= static_cast<float>(h) ||
         r.y + r.h <= 0;
}

TEST(LevelRow, the_shown_page_and_its_arrows_fit_every_window_and_the_other_page_stays_off) {
  std::ostringstream out, err;
  scenario::ScenarioRunner runner(scenario::scenario_game_setup, out, err);
  ASSERT_EQ(runner.run_text("load vehicleSelection_687\nadvance 1\n"
                            "click VehicleSelection_687.playButton\nadvance 3\n",
                            "level row"),
            scenario::kPassed)
      << err.str();
  Engine& e = *runner.engine();
  // The previous-page arrow shows on the second page only; it must fit just as well.
  ObjectRef previous = e.find_by_name("PreviousPageButton");
  ASSERT_TRUE(previous);
  previous->set_active(true);
  struct Size {
    int w, h;
  };
  for (Size s : {Size{1280, 720}, Size{1920, 1080}, Size{844, 390}, Size{2532, 1170},
                 Size{1024, 768}, Size{800, 600}, Size{3440, 1440}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    PixelRect earnings{}, first{}, last{}, next{}, back{};
    int shown = 0, hidden = 0;
    const std::vector<UiNode> nodes = layout_ui(e, s.w, s.h);
    for (size_t i = 0; i < nodes.size(); ++i) {
      const UiNode& n = nodes[i];
      GameObject* o = n.object.get();
      if (!o) continue;
      const std::string& name = o->name;
      if (name == "EarningsLabel") earnings = n.rect;
      if (name == "NextPageButton") next = n.rect;
      if (name == "PreviousPageButton") back = n.rect;
      bool tile = name.rfind("Level", 0) == 0 && name.size() <= 7 && name != "Level";
      if (!tile) continue;
      int number = std::stoi(name.substr(5));
      if (number <= 5) {
        EXPECT_TRUE(inside(n.rect, s.w, s.h)) << name;
        EXPECT_FALSE(off_its_screen(nodes, i)) << name;
        if (number == 1) first = n.rect;
        if (number == 5) last = n.rect;
        ++shown;
      } else {
        // A wider window shows past the screen's 16:9 reference: the slid-out page lies there,
        // and is not drawn.
        EXPECT_TRUE(outside(n.rect, s.w, s.h) || off_its_screen(nodes, i))
            << name << " at x " << n.rect.x;
      }
      if (number > 5) ++hidden;
    }
    EXPECT_EQ(shown, 5);
    EXPECT_EQ(hidden, 5);
    for (const PixelRect* r : {&next, &back}) {
      EXPECT_GT(r->w, 0);
      EXPECT_TRUE(inside(*r, s.w, s.h)) << r->x << "+" << r->w;
      EXPECT_FALSE(overlaps(*r, earnings));
      EXPECT_FALSE(overlaps(*r, first) || overlaps(*r, last));
    }
    EXPECT_FALSE(overlaps(earnings, first));
    if (s.w * 9 == s.h * 16) {
      // Centred in the space right of the earnings, to within a few pixels.
      float space_mid = (earnings.x + earnings.w + static_cast<float>(s.w)) * 0.5f;
      float row_mid = (back.x + next.x + next.w) * 0.5f;
      EXPECT_NEAR(row_mid, space_mid, static_cast<float>(s.w) * 0.01f);
    }
  }
}

}  // namespace level_row_test
}  // namespace rr::app

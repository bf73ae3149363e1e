// The F3 overlay keeps off the match's HUD and radar, at every window shape.
#include "app/render/frame_overlay.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/render/hud_clearance.hpp"
#include "app/render/match_overlay.hpp"
#include "app/ui/ui_layout.hpp"
#include "platform/engine/engine.hpp"
#include "scenario/scenario_runner.hpp"

namespace rr::app {
namespace frame_overlay_test {

// Plays one real match for three seconds, then lays its HUD out again at each window size from the
// same engine state, so only the window's shape differs between rounds.
TEST(FrameOverlay, sits_clear_of_every_hud_piece_and_the_radar_in_a_match) {
  std::ostringstream out, err;
  scenario::ScenarioRunner runner(scenario::scenario_game_setup, out, err);
  // An assert rather than an expect, since everything below reads the engine this script leaves in
  // the runner.
  ASSERT_EQ(runner.run_text("load GamePlay_687\nadvance 3\n", "f3"), scenario::kPassed)
      << err.str();
  Engine& e = *runner.engine();
  struct Size {
    int w, h;
  };
  for (Size s : {Size{1280, 720}, Size{1920, 1080}, Size{844, 390}, Size{1024, 768}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    const PixelRect screen{0, 0, static_cast<float>(s.w), static_cast<float>(s.h)};
    const std::vector<UiNode> nodes = layout_ui(e, s.w, s.h);
    std::vector<PixelRect> avoid = hud_obstacles(nodes, screen, 4);
    // With an empty list the overlap loop below would pass without checking anything.
    ASSERT_GT(avoid.size(), 5u);
    avoid.push_back(MatchOverlay::radar_rect(nodes, screen));
    const PixelRect box = frame_overlay_box(s.h);
    // Where it used to sit, the top-left corner, holds the level label and the health bar.
    bool corner_clear = true;
    // One overlap is enough to turn this false, and it stays false for the rest of the list.
    for (const PixelRect& a : avoid) corner_clear = corner_clear && !overlaps(box, a);
    EXPECT_FALSE(corner_clear);
    const PixelRect at = frame_overlay_place(box, screen, avoid, 8);
    for (const PixelRect& a : avoid)
      EXPECT_FALSE(overlaps(at, a)) << at.x << "," << at.y << " meets " << a.x << "," << a.y;
    EXPECT_GE(at.x, 0);
    EXPECT_GE(at.y, 0);
    EXPECT_LE(at.x + at.w, screen.w);
    EXPECT_LE(at.y + at.h, screen.h);
  }
}

// Bottom-left is tried before top-right, and the left edge is searched only once the corners fail.
TEST(FrameOverlay, takes_the_first_clear_corner_and_the_top_left_when_nothing_is_clear) {
  const PixelRect screen{0, 0, 1000, 600};
  const PixelRect box{10, 10, 200, 100};
  struct Case {
    const char* what;
    std::vector<PixelRect> avoid;
    float x, y;
  };
  // With margin 10, the bottom-left y is 600 - 100 - 10 = 490 and the right-hand x is 1000 - 200 -
  // 10 = 790. Sliding down the left edge stops at y 150, flush with the upper band: touching is
  // not overlapping.
  const Case cases[] = {
      {"nothing in the way", {}, 10, 10},
      {"top-left taken", {{0, 0, 300, 150}}, 10, 490},
      {"both left corners taken", {{0, 0, 300, 150}, {0, 450, 300, 150}}, 790, 10},
      {"every corner taken: down the left edge", {{0, 0, 1000, 150}, {0, 450, 1000, 150}}, 10, 150},
      {"the whole left edge taken", {{0, 0, 300, 600}}, 790, 10},
      {"everything taken", {{0, 0, 1000, 600}}, 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PixelRect at = frame_overlay_place(box, screen, c.avoid, 10);
    EXPECT_FLOAT_EQ(at.x, c.x);
    EXPECT_FLOAT_EQ(at.y, c.y);
    // Placing moves the box but keeps its width.
    EXPECT_FLOAT_EQ(at.w, box.w);
  }
}

}  // namespace frame_overlay_test
}  // namespace rr::app

// Marks the overlay puts at the screen's edge keep off the HUD's controls and labels.
#include "app/render/hud_clearance.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/render/view_camera.hpp"
#include "platform/engine/engine.hpp"
#include "scenario/scenario_runner.hpp"

namespace rr::app {
namespace hud_clearance_test {

// Small hand-made layouts first test the placing of edge marks and labels and the overlap rule
// they depend on. The same edge placing then runs on the real match HUD, where layout_ui supplies
// the nodes, hud_obstacles turns them into rectangles to avoid, and clear_edge_place looks for a
// free spot. The last tests project cars through a fixed chase camera to decide whether a rival's
// bar shows and how large a car appears. Rectangles are in pixels with y growing downwards; this
// border runs from 100 to 900 across and from 100 to 500 down.
constexpr PixelRect kEdge{100, 100, 800, 400};
// A footprint relative to the mark's own point: placed at (500, 500) it covers 480 to 520 both
// ways.
constexpr PixelRect kMark{-20, -20, 40, 40};

// Being level with a side is not enough, since a point far beyond a corner can share its x or y.
// The point must also lie within the rectangle, with 0.01 of slack for rounding.
bool on_border(const PixelRect& r, float x, float y) {
  bool in_x = x >= r.x - 0.01f && x <= r.x + r.w + 0.01f;
  bool in_y = y >= r.y - 0.01f && y <= r.y + r.h + 0.01f;
  bool on_x = std::fabs(x - r.x) < 0.01f || std::fabs(x - (r.x + r.w)) < 0.01f;
  bool on_y = std::fabs(y - r.y) < 0.01f || std::fabs(y - (r.y + r.h)) < 0.01f;
  return in_x && in_y && (on_x || on_y);
}

PixelRect at(const PixelRect& footprint, float x, float y) {
  return {x + footprint.x, y + footprint.y, footprint.w, footprint.h};
}

TEST(HudClearance, an_edge_mark_slides_along_the_border_to_the_nearest_clear_place) {
  struct Case {
    const char* what;
    float x, y;
    std::vector<PixelRect> avoid;
    float most_moved;  // how far along the border it may go at most
  };
  // The limits follow from the 40-pixel mark. The button on the bottom edge spans 470 to 550, so
  // the mark's centre must go to 450 or 570, and the nearer is 50 away, within 60. The two
  // controls leave a gap of only 20, too narrow for the mark, so it must pass one of them: 410 or
  // 590, 90 away either way, within 120.
  const Case cases[] = {
      {"clear where it is", 500, 100, {{700, 80, 60, 60}}, 0},
      {"a button on the bottom edge", 500, 500, {{470, 470, 80, 80}}, 60},
      {"a label in a corner", 900, 500, {{860, 440, 80, 80}}, 140},
      {"between two controls", 500, 500, {{430, 470, 60, 60}, {510, 470, 60, 60}}, 120},
      {"off the border: brought onto it", 480, 520, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EdgePlace p = clear_edge_place(c.x, c.y, kMark, kEdge, c.avoid, 2);
    EXPECT_TRUE(p.clear);
    EXPECT_TRUE(on_border(kEdge, p.x, p.y)) << p.x << ", " << p.y;
    for (const PixelRect& a : c.avoid) EXPECT_FALSE(overlaps(at(kMark, p.x, p.y), a));
    // Distance counts from the wanted point brought onto the border, so (480, 520) starts at (480,
    // 500) and may not move from there. Adding the x and y differences gives the path along the
    // border even round one corner.
    float cx = std::clamp(c.x, kEdge.x, kEdge.x + kEdge.w);
    float cy = std::clamp(c.y, kEdge.y, kEdge.y + kEdge.h);
    EXPECT_LE(std::fabs(p.x - cx) + std::fabs(p.y - cy), c.most_moved + 2) << p.x << ", " << p.y;
  }
  // Nowhere clear: it stays where it points.
  EdgePlace p = clear_edge_place(500, 500, kMark, kEdge, {{0, 0, 1000, 1000}}, 2);
  // The one obstacle covers the whole border, so the search has to report failure and still return
  // a usable point.
  EXPECT_FALSE(p.clear);
  EXPECT_FLOAT_EQ(p.x, 500);
  EXPECT_FLOAT_EQ(p.y, 500);
}

TEST(HudClearance, a_label_moves_inside_the_screen_and_hides_rather_than_cover_the_hud) {
  const PixelRect screen{0, 0, 1280, 720};
  const std::vector<PixelRect> hud = {{1180, 100, 72, 72}};  // a pause button at the right
  struct Case {
    const char* name;
    PixelRect wanted;
    bool shown;
    float x, y;
  };
  // A label moves only as far as the screen needs: 1280 - 220 = 1060 for one asked for at 1200.
  // The one asked for at 1150 also lands at 1060 and then spans the button's 1180 to 1252, so it
  // is dropped, not shifted again.
  const Case cases[] = {
      {"inside and clear: where it was asked", {500, 300, 220, 24}, true, 500, 300},
      {"past the right edge: moved in", {1200, 400, 220, 24}, true, 1060, 400},
      {"past the left and top edges: moved in", {-50, -10, 220, 24}, true, 0, 0},
      {"moved in onto the pause button: not drawn", {1150, 120, 220, 24}, false, 0, 0},
      {"over the pause button where it was: not drawn", {1100, 130, 220, 24}, false, 0, 0},
  };
  for (const Case& c : cases) {
    std::optional<PixelRect> got = clear_label_place(c.wanted, screen, hud);
    ASSERT_EQ(got.has_value(), c.shown) << c.name;
    if (!got) continue;
    EXPECT_FLOAT_EQ(got->x, c.x) << c.name;
    EXPECT_FLOAT_EQ(got->y, c.y) << c.name;
    EXPECT_FLOAT_EQ(got->w, c.wanted.w) << c.name;
  }
}

// Rectangles that merely touch do not overlap: the first ends at x = 10 where the third case
// begins. One lying wholly inside the other does.
TEST(HudClearance, overlap_needs_shared_area) {
  const PixelRect a{0, 0, 10, 10};
  EXPECT_TRUE(overlaps(a, {5, 5, 10, 10}));
  EXPECT_TRUE(overlaps(a, {2, 2, 2, 2}));
  EXPECT_FALSE(overlaps(a, {10, 0, 5, 5}));
  EXPECT_FALSE(overlaps(a, {0, 11, 5, 5}));
}

// On the match's HUD, an arrow pointing anywhere round the screen lands off every control.
TEST(HudClearance, arrows_round_the_match_screen_keep_off_the_hud_controls) {
  std::ostringstream out, err;
  scenario::ScenarioRunner runner(scenario::scenario_game_setup, out, err);
  ASSERT_EQ(runner.run_text("load GamePlay_687\nadvance 1\n", "hud"), scenario::kPassed)
      << err.str();
  Engine& e = *runner.engine();
  for (auto [W, H] : {std::pair{1280, 720}, {1920, 1080}, {800, 600}}) {
    SCOPED_TRACE(std::to_string(W) + "x" + std::to_string(H));
    const PixelRect area{0, 0, static_cast<float>(W), static_cast<float>(H)};
    std::vector<UiNode> nodes = layout_ui(e, W, H);
    std::vector<PixelRect> avoid = hud_obstacles(nodes, area, 0);
    // The controls a player works are all among what is kept clear; the full-screen canvas
    // is not.
    for (const char* name : {"FireButton", "SwitchButton", "PauseButton", "ClockText"}) {
      const UiNode* node = nullptr;
      for (const UiNode& n : nodes)
        if (n.object.get() && n.object.get()->name == name) node = &n;
      ASSERT_TRUE(node) << name;
      bool kept = false;
      // The comparison is exact, so an obstacle must be the node's rectangle unchanged, with no
      // margin added.
      for (const PixelRect& a : avoid)
        kept = kept || (a.x == node->rect.x && a.y == node->rect.y && a.w == node->rect.w &&
                        a.h == node->rect.h);
      EXPECT_TRUE(kept) << name;
    }
    // An obstacle as large as the screen would leave no clear place on the border at all.
    for (const PixelRect& a : avoid) EXPECT_LT(a.w * a.h, 0.25f * area.w * area.h);
    // Sizes are given for a height of 720 and scale with the window: k is 1.5 at 1080 and about
    // 0.83 at 600.
    float k = area.h / 720.0f;
    const PixelRect edge{46 * k, 46 * k, area.w - 92 * k, area.h - 92 * k};
    const PixelRect mark{-20 * k, -20 * k, 40 * k, 40 * k};
    for (int deg = 0; deg < 360; deg += 15) {
      float a = static_cast<float>(deg) * 3.14159265f / 180;
      // The radii are the full width and height, twice the distance from the centre to the sides,
      // so the wanted point is off the screen in every direction and has to be brought back to the
      // edge.
      float x = area.cx() + std::cos(a) * area.w, y = area.cy() + std::sin(a) * area.h;
      EdgePlace p = clear_edge_place(x, y, mark, edge, avoid, 4 * k);
      ASSERT_TRUE(p.clear) << deg;
      for (const PixelRect& r : avoid)
        EXPECT_FALSE(overlaps(at(mark, p.x, p.y), r))
            << deg << " deg at " << p.x << ", " << p.y << " over " << r.x << ", " << r.y;
    }
  }
}

// A chase view: the camera behind and above the player's car at the origin, looking along +z.
struct ChaseView {
  static constexpr int kW = 1280, kH = 720;
  CameraPose pose{{0, 3, -7}, Quat::look_rotation(Vec3{0, -0.3f, 1}.normalized()), 60};
  // Built from pose, which must therefore be declared first. The cast keeps 1280 / 720 from being
  // an integer division giving 1.
  Mat4 vp = pose.view_projection(static_cast<float>(kW) / kH);
  // The bar as the overlay places it over a rival: centred over its roof.
  PixelRect bar_over(const Vec3& rival, float w) const {
    auto q = vp.project(rival + Vec3{0, 2.4f, 0});
    // Projected coordinates run from -1 to 1 with y upwards, pixels from the top left with y
    // downwards, hence the flip: (0, 0) becomes (640, 360).
    float x = (q[0] + 1) * 0.5f * kW, y = (1 - q[1]) * 0.5f * kH;
    return {x - w * 0.5f, y - 10, w, 9};
  }
};

TEST(HudClearance, a_rivals_bar_shows_only_in_front_of_the_camera_and_off_the_players_car) {
  const ChaseView v;
  const Vec3 player{0, 0, 0};
  struct Case {
    const char* what;
    Vec3 rival;
    bool in_front, shown;
  };
  // The camera stands at z = -7 and tilts down, so a car at z = -5.5 is still in front of it,
  // while one at -8.5 is behind.
  const Case cases[] = {
      {"far ahead", {0, 0, 40}, true, true},
      {"off to the side ahead", {14, 0, 12}, true, true},
      {"behind the camera", {0, 0, -14}, false, false},
      {"behind the camera's shoulder", {2, 0, -8.5f}, false, false},
      {"right behind the player", {0, 0, -3}, true, false},
      {"right under the camera", {0, 0, -5.5f}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PixelRect bar = v.bar_over(c.rival, 110);
    // The same bar is tried with and without the player's car, so a case in front but not shown
    // can only be hidden by that car.
    EXPECT_EQ(rival_bar_shown(v.vp, c.rival, player, bar, v.kW, v.kH), c.shown);
    // Without a player's car only the camera's side counts.
    EXPECT_EQ(rival_bar_shown(v.vp, c.rival, std::nullopt, bar, v.kW, v.kH), c.in_front);
  }
}

TEST(HudClearance, a_car_on_screen_is_the_box_round_its_body) {
  const ChaseView v;
  auto car = car_on_screen(v.vp, {0, 0, 0}, v.kW, v.kH);
  ASSERT_TRUE(car);
  // A point 0.8 above the car's origin must fall inside the box, which checks its position as well
  // as its size.
  auto q = v.vp.project({0, 0.8f, 0});
  float x = (q[0] + 1) * 0.5f * v.kW, y = (1 - q[1]) * 0.5f * v.kH;
  EXPECT_TRUE(car->contains(x, y));
  EXPECT_GT(car->w, 100);
  EXPECT_LT(car->w, v.kW);
  auto far = car_on_screen(v.vp, {0, 0, 60}, v.kW, v.kH);
  ASSERT_TRUE(far);
  EXPECT_LT(far->w, car->w);
  // Behind the camera there is no box, rather than a mirrored or empty one.
  EXPECT_FALSE(car_on_screen(v.vp, {0, 0, -20}, v.kW, v.kH));
}

}  // namespace hud_clearance_test
}  // namespace rr::app

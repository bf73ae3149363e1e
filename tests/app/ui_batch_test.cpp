// The UI batch draws each kind of quad with its own program and groups kinds into runs: the
// picture must be the one of drawing every quad in the order it was collected, and each kind's
// program must draw its shape as the one program for every kind did.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "app/render/render_target.hpp"
#include "app/ui/ui_batch.hpp"
#include "gl_fixture.hpp"

namespace rr::app {
namespace {

using Kind = UiBatch::Kind;
using Box = UiBatch::QuadBox;

// Every pair of quads that overlap keeps its order; every quad is drawn exactly once.
void expect_same_picture(const std::vector<Box>& quads, const std::vector<UiBatch::Run>& runs) {
  std::vector<int> at(quads.size(), -1);
  int pos = 0;
  for (const UiBatch::Run& r : runs) {
    EXPECT_FALSE(r.quads.empty()) << "an empty run is a draw call for nothing";
    for (uint32_t q : r.quads) {
      ASSERT_LT(q, quads.size());
      EXPECT_EQ(at[q], -1) << "quad " << q << " drawn twice";
      EXPECT_EQ(quads[q].kind, r.kind) << "quad " << q << " in a run of another kind";
      at[q] = pos++;
    }
  }
  for (size_t q = 0; q < quads.size(); ++q) EXPECT_GE(at[q], 0) << "quad " << q << " dropped";
  for (size_t i = 0; i < quads.size(); ++i)
    for (size_t j = i + 1; j < quads.size(); ++j) {
      const Box &a = quads[i], &b = quads[j];
      bool touch = a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
      if (touch) {
        EXPECT_LT(at[i], at[j]) << "quads " << i << " and " << j << " swapped";
      }
    }
}

TEST(UiBatchOrder, kinds_are_drawn_together_unless_an_overlap_forbids_it) {
  struct Case {
    const char* what;
    std::vector<Box> quads;
    size_t runs;
  };
  const Case cases[] = {
      {"nothing", {}, 0},
      {"buttons side by side with their labels: one run of shapes, one of glyphs",
       {{0, 0, 100, 40, Kind::Rounded},
        {10, 10, 20, 30, Kind::Glyph},
        {200, 0, 300, 40, Kind::Rounded},
        {210, 10, 220, 30, Kind::Glyph},
        {400, 0, 500, 40, Kind::Rounded},
        {410, 10, 420, 30, Kind::Glyph}},
       2},
      {"a panel over a label over a panel: the order stays",
       {{0, 0, 100, 100, Kind::Rounded},
        {10, 10, 50, 30, Kind::Glyph},
        {0, 0, 100, 100, Kind::Rounded}},
       3},
      {"quads that only come within a pixel are kept in order",
       {{0, 0, 10, 10, Kind::Plain},
        {10.5f, 0, 20, 10, Kind::Glyph},
        {20.5f, 0, 30, 10, Kind::Plain}},
       3},
      {"the same kind overlapping itself is one run",
       {{0, 0, 10, 10, Kind::Disc}, {5, 5, 15, 15, Kind::Disc}, {8, 8, 20, 20, Kind::Disc}},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<UiBatch::Run> runs;
    UiBatch::order_runs(c.quads, runs);
    expect_same_picture(c.quads, runs);
    EXPECT_EQ(runs.size(), c.runs);
  }
}

TEST(UiBatchOrder, a_random_screenful_keeps_every_overlap_in_order_and_reuses_its_runs) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(0, 1280), y(0, 720), size(2, 60);
  std::uniform_int_distribution<int> kind(0, static_cast<int>(Kind::Count) - 1);
  std::vector<UiBatch::Run> runs;
  for (int round = 0; round < 20; ++round) {
    std::vector<Box> quads;
    for (int i = 0; i < 150; ++i) {
      float x0 = x(rng), y0 = y(rng);
      quads.push_back({x0, y0, x0 + size(rng), y0 + size(rng), static_cast<Kind>(kind(rng))});
    }
    // The runs of the round before are reused, and must not leak into this one.
    UiBatch::order_runs(quads, runs);
    expect_same_picture(quads, runs);
    EXPECT_LT(runs.size(), quads.size() / 2) << "round " << round;
  }
}

class UiBatchPixels : public testing::GlTest {};

TEST_F(UiBatchPixels, shapes_blend_once_inside_and_leave_their_corners_alone) {
  constexpr int kW = 320, kH = 200;
  RenderTarget target(kW, kH);
  ASSERT_TRUE(target.ok());
  struct Case {
    const char* what;
    float radius, border, angle;
    bool turned;
    int draws;  // a rounded rectangle without a border is flat fills and corner discs
  };
  const Case cases[] = {
      {"plain", 0, 0, 0, false, 1},
      {"rounded with a border", 18, 4, 0, false, 1},
      {"rounded", 18, 0, 0, false, 2},
      {"turned plain", 0, 0, 0.3f, true, 1},
      {"turned rounded", 12, 0, -0.7f, true, 1},
  };
  const Color ink{0.9f, 0.5f, 0.2f, 0.5f};
  FontAtlas font;
  UiBatch batch;
  ASSERT_TRUE(batch.init(font));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    target.bind();
    glViewport(0, 0, kW, kH);
    glClearColor(0.1f, 0.2f, 0.3f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (c.turned)
      batch.rect_turned(160, 100, 200, 120, c.angle, ink, c.radius);
    else
      batch.rect({60, 40, 200, 120}, ink, c.radius, c.border);
    batch.flush(kW, kH);
    EXPECT_EQ(batch.last_draws(), c.draws);
    if (!c.turned) {
      EXPECT_DOUBLE_EQ(batch.last_area(), 200.0 * 120.0);
    }
    Image8 img = target.read();
    // Along the middle row and column, away from the edge and the border, every pixel is the
    // colour blended once.
    const uint8_t* centre = img.at(160, 100);
    int reach = c.turned ? 40 : 90;
    int off = 0;
    for (int d = -reach; d <= reach; ++d)
      for (const uint8_t* p : {img.at(160 + d, 100), img.at(160, 100 + d * 50 / reach)})
        if (!std::equal(p, p + 3, centre)) ++off;
    EXPECT_EQ(off, 0);
    // Blended once over the backdrop: 0.5 of each.
    EXPECT_NEAR(centre[0], (0.9 * 0.5 + 0.1 * 0.5) * 255, 1.5);
    EXPECT_NEAR(centre[2], (0.2 * 0.5 + 0.3 * 0.5) * 255, 1.5);
    if (!c.turned) {
      // Outside the shape, the backdrop; the rounded corner leaves its corner pixel alone.
      EXPECT_NEAR(img.at(30, 30)[2], 0.3 * 255, 1);
      if (c.radius > 0) {
        EXPECT_NEAR(img.at(61, 41)[2], 0.3 * 255, 1);
      }
      if (c.border > 0) {
        EXPECT_LT(img.at(62, 100)[0], centre[0]) << "the border is darker";
      } else {
        // Every pixel of the shape outside its corners' squares is blended exactly once, the
        // seams between its pieces too; the corners' rounding matches the shaded kind's.
        int seams = 0;
        for (int y = 40; y < 160; ++y)
          for (int x = 60; x < 260; ++x) {
            bool in_corner = (x < 60 + c.radius || x >= 260 - c.radius) &&
                             (y < 40 + c.radius || y >= 160 - c.radius);
            const uint8_t* p = img.at(x, y);
            if (!in_corner && !std::equal(p, p + 3, centre)) ++seams;
          }
        EXPECT_EQ(seams, 0);
        if (c.radius > 0) {
          EXPECT_TRUE(std::equal(img.at(60 + 9, 40 + 9), img.at(60 + 9, 40 + 9) + 3, centre))
              << "inside the corner's curve";
        }
      }
    }
  }
  // What the batch covered: only the part on the target counts; a rectangle and a disc,
  // two kinds, in two draws.
  batch.rect({-100, -100, 200, 150}, ink);
  batch.disc({300, 150, 40, 40}, ink);
  batch.flush(kW, kH);
  EXPECT_DOUBLE_EQ(batch.last_area(), 100.0 * 50.0 + 20.0 * 40.0);
  EXPECT_EQ(batch.last_draws(), 2);
  batch.flush(kW, kH);
  EXPECT_EQ(batch.last_draws(), 0) << "an empty batch draws nothing";
}

}  // namespace
}  // namespace rr::app

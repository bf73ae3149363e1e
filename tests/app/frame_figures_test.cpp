// The frame figures behind the F3 overlay and the adaptive resolution: percentiles and fps over a
// sliding window, and a controller that shrinks the scene under load and grows it back with room.
#include <gtest/gtest.h>

#include <cmath>

#include <vector>

#include "app/render/frame_stats.hpp"
#include "app/render/page_ratio.hpp"
#include "app/render/resolution_controller.hpp"
#include "app/render/scene_ratio.hpp"

namespace rr::app {
namespace {

TEST(FrameStats, percentiles_and_fps_come_from_the_last_seconds_only) {
  FrameStats stats(2.0);
  EXPECT_EQ(stats.fps(), 0);
  EXPECT_EQ(stats.percentile(0.5), 0);
  // Two seconds of slow frames, then two of fast ones: the slow ones leave the window.
  double t = 0;
  for (int i = 0; i < 40; ++i) stats.add(t += 0.05, 50);
  EXPECT_NEAR(stats.fps(), 20, 0.6);
  for (int i = 0; i < 250; ++i) stats.add(t += 0.01, i == 200 ? 30 : 10);
  EXPECT_NEAR(stats.fps(), 100, 1.0);
  EXPECT_EQ(stats.percentile(0.5), 10);
  EXPECT_EQ(stats.percentile(1.0), 30) << "the one spike is the slowest frame";
  struct Case {
    std::vector<double> ms;
    double q, want;
  };
  for (const Case& c : {Case{{5, 1, 3, 2, 4}, 0.5, 3}, Case{{5, 1, 3, 2, 4}, 0.99, 5},
                        Case{{5, 1, 3, 2, 4}, 0.0, 1}, Case{{7}, 0.99, 7}}) {
    FrameStats s(10.0);
    double at = 0;
    for (double ms : c.ms) s.add(at += 0.1, ms);
    EXPECT_EQ(s.percentile(c.q), c.want) << "q " << c.q;
  }
}

TEST(ResolutionController, holds_the_budget_and_returns_to_full_size_with_room) {
  const double budget = 1000.0 / 120.0;
  ResolutionController rc(budget);
  EXPECT_EQ(rc.scale(), 1.0f);
  // A scene whose cost follows its pixel count: 16 ms at full size, twice the budget.
  auto cost = [](float scale) { return 0.5 + 15.5 * scale * scale; };
  for (int i = 0; i < 120; ++i) rc.update(cost(rc.scale()));
  EXPECT_LT(rc.scale(), 0.8f);
  EXPECT_GE(rc.scale(), ResolutionController::kMinScale);
  EXPECT_LE(cost(rc.scale()), budget) << "scale " << rc.scale();
  // Far too slow even at half size: the scale stops at its floor.
  for (int i = 0; i < 60; ++i) rc.update(100);
  EXPECT_EQ(rc.scale(), ResolutionController::kMinScale);
  // A cheap scene: back to full size, in steps.
  float before = rc.scale();
  rc.update(1);
  EXPECT_EQ(rc.scale(), before) << "one quiet frame does not grow it";
  for (int i = 0; i < 600; ++i) rc.update(1);
  EXPECT_EQ(rc.scale(), ResolutionController::kMaxScale);
  // Within the band the scale stays put.
  ResolutionController steady(budget);
  for (int i = 0; i < 300; ++i) steady.update(budget * 0.8);
  EXPECT_EQ(steady.scale(), 1.0f);
  // A lone slow frame, or two, among frames within the band leaves it at full size.
  for (int i = 0; i < 30; ++i) {
    steady.update(i % 10 == 0 ? 100 : budget * 0.8);
    if (i % 10 == 5) steady.update(100), steady.update(100);
  }
  EXPECT_EQ(steady.scale(), 1.0f);
  // Frames without a figure change nothing.
  steady.update(0);
  steady.update(-1);
  EXPECT_EQ(steady.scale(), 1.0f);
}

// With a stretch that costs the same at any scale, a scale just under full size is slower than
// full size: the controller never picks one, and goes back to full size once that fits.
TEST(ResolutionController, never_picks_a_scale_slower_than_full_size) {
  const double budget = 1000.0 / 120.0;
  struct Case {
    double stretch, full;  // ms: the stretch, the frame at full size
    bool shrinks;          // whether any smaller picture is faster
  };
  const Case cases[] = {{0, 12, true}, {2.5, 9, true},  {3, 12, true},
                        {6, 9, true},  {8.5, 9, false}, {12, 14, false}};
  for (const Case& c : cases) {
    ResolutionController rc(budget);
    rc.set_stretch_ms(c.stretch);
    auto cost = [&](float s) { return rc.predicted_ms(c.full, s); };
    for (int i = 0; i < 240; ++i) {
      rc.update(cost(rc.scale()));
      ASSERT_TRUE(rc.scale() == 1.0f || cost(rc.scale()) < c.full)
          << "stretch " << c.stretch << " full " << c.full << " scale " << rc.scale();
    }
    EXPECT_EQ(rc.scale() < 1.0f, c.shrinks) << "stretch " << c.stretch << " full " << c.full;
  }
  // A scene whose full-size cost drifts across the budget and back: every scale taken is full
  // size or one that pays for its stretch, and the end is full size again.
  ResolutionController rc(budget);
  rc.set_stretch_ms(2.6);
  for (int i = 0; i < 1200; ++i) {
    double full = 6.0 + 6.0 * std::sin(i / 1200.0 * 3.14159);
    rc.update(rc.predicted_ms(full, rc.scale()));
    ASSERT_TRUE(rc.scale() == 1.0f || rc.predicted_ms(full, rc.scale()) < full)
        << "frame " << i << " scale " << rc.scale();
  }
  EXPECT_EQ(rc.scale(), 1.0f);
}

// Scaled, a frame over the kLow share of the budget can still say full size fits: the stretch
// is most of it. The controller returns to full size then, rather than stay small forever.
TEST(ResolutionController, returns_to_full_size_when_it_fits_though_scaled_frames_are_busy) {
  const double budget = 1000.0 / 120.0;
  ResolutionController rc(budget);
  rc.set_stretch_ms(4);
  for (int i = 0; i < 60; ++i) rc.update(rc.predicted_ms(11, rc.scale()));
  ASSERT_LT(rc.scale(), 1.0f);
  EXPECT_GT(rc.predicted_ms(7, rc.scale()), budget * 0.7);
  for (int i = 0; i < 120; ++i) rc.update(rc.predicted_ms(7, rc.scale()));
  EXPECT_EQ(rc.scale(), 1.0f);
  // The figures: nothing pays when the stretch costs more than the pixels.
  EXPECT_EQ(rc.largest_paying_scale(3.9), 0.0f);
  EXPECT_GT(rc.largest_paying_scale(12), 0.5f);
  EXPECT_LT(rc.largest_paying_scale(12), 1.0f);
  EXPECT_DOUBLE_EQ(rc.predicted_ms(8, 1.0f), 8.0);
  EXPECT_DOUBLE_EQ(rc.predicted_ms(8, 0.5f), 2.0 + 4.0);
}

TEST(SceneRatio, holds_the_scene_to_its_pixels_a_unit_and_never_grows_it) {
  struct Case {
    const char* name;
    int drawable_w, window_w;
    float ratio, share;
  };
  const Case cases[] = {
      {"a phone at 3 pixels a point, held to 1", 1170, 390, 1.0f, 1.0f / 3.0f},
      {"a phone at 3, held to 1.5", 2532, 844, 1.5f, 0.5f},
      {"a display with fewer pixels than allowed", 1280, 1280, 2.0f, 1.0f},
      {"exactly the ratio", 2560, 1280, 2.0f, 1.0f},
      {"no window yet", 1280, 0, 1.0f, 1.0f},
      {"no drawable yet", 0, 390, 1.0f, 1.0f},
      {"no ratio", 1170, 390, 0.0f, 1.0f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(scene_ratio_share(c.drawable_w, c.window_w, c.ratio), c.share) << c.name;
}

TEST(PageRatio, steps_down_only_when_frames_keep_falling_behind_with_the_scene_at_its_floor) {
  PageRatio page(3.0f);
  EXPECT_EQ(page.ratio(), 3.0f);
  auto run = [&](int frames, bool missed, bool floor) {
    int steps = 0;
    for (int i = 0; i < frames; ++i) steps += page.update(missed, floor);
    return steps;
  };
  EXPECT_EQ(run(100, true, false), 0) << "the scene shrinks first";
  EXPECT_EQ(run(100, false, true), 0) << "frames on time change nothing";
  // Lone slow frames among frames on time are no reason.
  for (int i = 0; i < 30; ++i) {
    page.update(true, true);
    page.update(true, true);
    page.update(false, true);
  }
  EXPECT_EQ(page.ratio(), 3.0f);
  EXPECT_EQ(run(PageRatio::kMissedFrames, true, true), 1);
  EXPECT_EQ(page.ratio(), 2.0f);
  // Down through the steps, never under one pixel a CSS pixel.
  EXPECT_EQ(run(100 * PageRatio::kMissedFrames, true, true), 2);
  EXPECT_EQ(page.ratio(), 1.0f);
  // A device with fewer pixels steps from its own ratio; none is taken as one.
  PageRatio retina(2.625f);
  retina.update(true, true), retina.update(true, true);
  EXPECT_TRUE(retina.update(true, true));
  EXPECT_EQ(retina.ratio(), 2.0f);
  EXPECT_EQ(PageRatio(0.0f).ratio(), 1.0f);
  PageRatio plain(1.0f);
  EXPECT_EQ(run(0, true, true), 0);
  for (int i = 0; i < 30; ++i) EXPECT_FALSE(plain.update(true, true));
  EXPECT_EQ(plain.ratio(), 1.0f);
}

// Work that does not shrink with the scene (the HUD, the step, the present) reads to the model as
// pixels: scaled, it overrates what full size costs. A full-size try now and then finds that full
// size fits, and keeps it; a try that does not fit costs one frame and goes straight back.
TEST(ResolutionController, tries_full_size_now_and_then_and_keeps_it_when_it_fits) {
  const double budget = 1000.0 / 120.0;
  ResolutionController rc(budget);
  rc.set_stretch_ms(2);
  double fixed = 3, pixels = 7;  // ms at full size
  auto cost = [&](float s) { return fixed + pixels * s * s + (s < 1.0f ? 2.0 : 0.0); };
  for (int i = 0; i < 60; ++i) rc.update(cost(rc.scale()));
  ASSERT_LT(rc.scale(), 1.0f);
  // Still too slow at full size: the tries come back at once, and ever more rarely.
  int tries = 0;
  for (int i = 0; i < 2000; ++i) {
    rc.update(cost(rc.scale()));
    if (rc.scale() == 1.0f) {
      ++tries;
      rc.update(cost(1.0f));
      EXPECT_LT(rc.scale(), 1.0f) << "a try that did not fit is not kept";
    }
  }
  EXPECT_GE(tries, 2);
  EXPECT_LE(tries, 6);
  // The scene gets cheaper: 3 + 4 = 7 ms fits at full size though the model, from the scaled
  // frames, would say it does not.
  pixels = 4;
  for (int i = 0; i < 3000 && rc.scale() < 1.0f; ++i) rc.update(cost(rc.scale()));
  EXPECT_EQ(rc.scale(), 1.0f);
  for (int i = 0; i < 300; ++i) rc.update(cost(rc.scale()));
  EXPECT_EQ(rc.scale(), 1.0f) << "kept";
}

}  // namespace
}  // namespace rr::app

// The frame figures behind the F3 overlay and the adaptive resolution: percentiles and fps over a
// sliding window, and a controller that shrinks the scene under load and grows it back with room.
#include <gtest/gtest.h>

#include <vector>

#include "app/render/frame_stats.hpp"
#include "app/render/resolution_controller.hpp"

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

}  // namespace
}  // namespace rr::app

/*
 * Checks the arena's floor plan against small layouts made by hand: which points count as inside,
 * where the nearest inside point lies, and what is used when a layout has walls but no floor
 * areas.
 */
#include "match/arena_floor_plan.hpp"

#include <gtest/gtest.h>

namespace rr {
namespace {

// A 100 m square and a corridor 10 m wide along x through it, 300 m long.
ArenaFloorPlan square_and_corridor() {
  // Both blocks keep their default position and are centred on the origin, so the square reaches
  // 50 m each way and the corridor 150 m along x but only 5 m along z. A point is inside if either
  // area holds it.
  ArenaLayout layout;
  ArenaBlock square, corridor;
  square.size = {100, 1, 100};
  corridor.size = {300, 1, 10};
  layout.bounds = {square, corridor};
  return ArenaFloorPlan::of(layout);
}

struct Where {
  Vec3 p;
  bool inside;
};

class ArenaFloorPlanContains : public ::testing::TestWithParam<Where> {};

TEST_P(ArenaFloorPlanContains, is_true_on_the_floor_plan_only) {
  EXPECT_EQ(square_and_corridor().contains(GetParam().p), GetParam().inside)
      << GetParam().p.x << ", " << GetParam().p.y << ", " << GetParam().p.z;
}

// Height counts too: the middle of the square is outside at y = -10 and at y = 200.
INSTANTIATE_TEST_SUITE_P(Cases, ArenaFloorPlanContains,
                         ::testing::Values(Where{{0, 1, 0}, true}, Where{{49, 1, -49}, true},
                                           Where{{51, 1, 20}, false},  // beside the corridor
                                           Where{{140, 1, 4}, true},   // in the corridor
                                           Where{{160, 1, 0}, false},  // past its end
                                           Where{{0, -10, 0}, false},  // fallen through
                                           Where{{0, 200, 0}, false},  // thrown out
                                           Where{{3000, 1, 5000}, false}));

TEST(ArenaFloorPlan, a_turned_area_and_the_nearest_place_inside) {
  ArenaLayout layout;
  ArenaBlock strip;
  strip.size = {10, 1, 100};
  strip.yaw = 90;  // its length now runs along x
  layout.bounds = {strip};
  ArenaFloorPlan b = ArenaFloorPlan::of(layout);
  EXPECT_TRUE(b.contains({45, 0, 0}));
  EXPECT_FALSE(b.contains({0, 0, 45}));
  // After the turn the strip reaches 50 along x and 5 along z. The margin of 2 is kept from each
  // edge, so (80, 30) comes in to x = 50 - 2 = 48 and z = 5 - 2 = 3.
  Vec3 q = b.nearest_inside({80, 0, 30}, 2);
  EXPECT_NEAR(q.x, 48, 1e-3);
  EXPECT_NEAR(q.z, 3, 1e-3);
  EXPECT_TRUE(b.contains(q));
  // Already at least 2 m from the edges, so the point comes back unchanged.
  Vec3 same = b.nearest_inside({10, 0, 1}, 2);
  EXPECT_NEAR(same.x, 10, 1e-3);
  EXPECT_NEAR(same.z, 1, 1e-3);
}

TEST(ArenaFloorPlan, without_a_floor_plan_the_walls_box_is_the_arena) {
  ArenaLayout layout;
  ArenaBlock north, south;
  north.position = {0, 1, 40};
  north.size = {80, 2, 2};
  south.position = {0, 1, -40};
  south.size = {80, 2, 2};
  // Only walls are given. They stand at z = 40 and -40 and are 80 long, so their common box ends
  // near 40 on both axes, and 50 is outside on either.
  layout.walls = {north, south};
  ArenaFloorPlan b = ArenaFloorPlan::of(layout);
  EXPECT_TRUE(b.contains({30, 0, 30}));
  EXPECT_FALSE(b.contains({0, 0, 50}));
  EXPECT_FALSE(b.contains({50, 0, 0}));
}

}  // namespace
}  // namespace rr

/*
 * Pins down how seeded draws behave: equal seeds give equal sequences, whole-number ranges leave
 * out the high end, and float ranges stay within both ends. The tests build their own generators
 * from fixed seeds, so a failure shows up again on the next run.
 */
#include "platform/engine/random.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace rr {
namespace {

TEST(Random, TheSameSeedReplaysTheSameDraws) {
  Random a(42), b(42), c(43);
  std::vector<int32_t> da, db, dc;
  for (int i = 0; i < 50; ++i) {
    da.push_back(a.range(0, 1000));
    db.push_back(b.range(0, 1000));
    dc.push_back(c.range(0, 1000));
  }
  EXPECT_EQ(da, db);
  EXPECT_NE(da, dc);
  a.seed(42);
  EXPECT_EQ(a.range(0, 1000), da[0]) << "seeding again starts the sequence over";
}

struct RangeCase {
  int32_t low, high;
  std::set<int32_t> all;  // every value the range can give
};

TEST(Random, WholeNumberRangesIncludeTheLowAndExcludeTheHighEnd) {
  const RangeCase cases[] = {
      {0, 3, {0, 1, 2}},    {-2, 1, {-2, -1, 0}},
      {3000, 3001, {3000}}, {5, 5, {5}},  // empty: the low end
      {7, 2, {7}},
  };
  Random r(7);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.low) + ".." + std::to_string(c.high));
    std::set<int32_t> seen;
    // 400 draws from at most three values make a missed value practically impossible, so comparing
    // sets catches both a missing value and a stray one.
    for (int i = 0; i < 400; ++i) seen.insert(r.range(c.low, c.high));
    EXPECT_EQ(seen, c.all);
  }
  // The width of this range is 2^32 - 1, which int32_t cannot hold, so a plain high - low would
  // overflow here.
  int32_t extreme = r.range(INT32_MIN, INT32_MAX);
  EXPECT_LT(extreme, INT32_MAX);
}

TEST(Random, FloatsStayWithinBothEnds) {
  Random r(9);
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    float v = r.value();
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    float f = r.range(-2.5f, 4.0f);
    ASSERT_GE(f, -2.5f);
    ASSERT_LE(f, 4.0f);
  }
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  EXPECT_LT(lo, 0.01f);
  EXPECT_GT(hi, 0.99f);
}

}  // namespace
}  // namespace rr

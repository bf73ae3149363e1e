// Money the game writes in its own texts reads one way: "$ " and the dollars grouped by threes.
#include "platform/common/money_text.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace rr {
namespace {

TEST(MoneyText, dollars_are_grouped_by_threes_after_a_dollar_sign_and_a_space) {
  struct Case {
    int64_t dollars;
    const char* text;
  };
  const Case cases[] = {
      {0, "$ 0"},
      {7, "$ 7"},
      {999, "$ 999"},
      {1000, "$ 1,000"},
      {1200, "$ 1,200"},
      {10060, "$ 10,060"},
      {999999, "$ 999,999"},
      {1000000, "$ 1,000,000"},
      {std::numeric_limits<int32_t>::max(), "$ 2,147,483,647"},
      {-1200, "-$ 1,200"},
      {std::numeric_limits<int64_t>::min(), "-$ 9,223,372,036,854,775,808"},
  };
  for (const Case& c : cases) EXPECT_EQ(money_text(c.dollars), c.text) << c.dollars;
}

}  // namespace
}  // namespace rr

/*
 * Checks the conversion of script words into typed values, and the comparison of floats. The
 * parsers answer with an empty optional for a word they refuse, so the tables pair each word with
 * a value or with nullopt. parse_arg chooses the conversion by the argument's kind, which lets the
 * same word 3 become an integer, a float or a text.
 */
#include "scenario/script_values.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace rr::scenario {
namespace {

struct IntCase {
  const char* word;
  std::optional<int32_t> value;
};

class ParseInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(ParseInt, ReadsWholeNumbersWithin32Bits) {
  EXPECT_EQ(parse_int(GetParam().word), GetParam().value) << GetParam().word;
}

// Both ends of the range are read, and 2147483648, one past the top, is refused instead of
// wrapping round. The whole word has to be a number, so 3x and 3.5 do not yield 3.
INSTANTIATE_TEST_SUITE_P(
    Words, ParseInt,
    ::testing::Values(IntCase{"3", 3}, IntCase{"-12", -12}, IntCase{"+4", 4}, IntCase{"0", 0},
                      IntCase{"2147483647", 2147483647}, IntCase{"-2147483648", INT32_MIN},
                      IntCase{"2147483648", std::nullopt}, IntCase{"3.5", std::nullopt},
                      IntCase{"3x", std::nullopt}, IntCase{"", std::nullopt},
                      IntCase{"+", std::nullopt}, IntCase{"yes", std::nullopt}));

struct FloatCase {
  const char* word;
  std::optional<float> value;
};

class ParseFloat : public ::testing::TestWithParam<FloatCase> {};

TEST_P(ParseFloat, ReadsFiniteDecimalNumbers) {
  auto v = parse_float(GetParam().word);
  // Presence is compared first, so that the values are read only when both sides have one.
  ASSERT_EQ(v.has_value(), GetParam().value.has_value()) << GetParam().word;
  if (v) {
    EXPECT_FLOAT_EQ(*v, *GetParam().value);
  }
}

// 1e40 is larger than a float can hold (about 3.4e38) and is refused, as is the word inf, so no
// infinity gets into a script.
INSTANTIATE_TEST_SUITE_P(
    Words, ParseFloat,
    ::testing::Values(FloatCase{"1.5", 1.5f}, FloatCase{"-0.25", -0.25f}, FloatCase{"3", 3.0f},
                      FloatCase{"1e3", 1000.0f}, FloatCase{"+2.5", 2.5f}, FloatCase{".5", 0.5f},
                      FloatCase{"inf", std::nullopt}, FloatCase{"nan", std::nullopt},
                      FloatCase{"1e40", std::nullopt}, FloatCase{"1.5s", std::nullopt},
                      FloatCase{"", std::nullopt}));

TEST(ParseBool, YesNoTrueFalseOnly) {
  EXPECT_EQ(parse_bool("yes"), true);
  EXPECT_EQ(parse_bool("true"), true);
  EXPECT_EQ(parse_bool("no"), false);
  EXPECT_EQ(parse_bool("false"), false);
  EXPECT_EQ(parse_bool("1"), std::nullopt);
  EXPECT_EQ(parse_bool("Yes"), std::nullopt);
}

TEST(ParseArg, FollowsTheOperationsArgumentKind) {
  EXPECT_EQ(parse_arg("3", ArgKind::Int), Value{int32_t{3}});
  EXPECT_EQ(parse_arg("3", ArgKind::Float), Value{3.0f});
  EXPECT_EQ(parse_arg("3", ArgKind::Text), Value{std::string("3")});
  EXPECT_EQ(parse_arg("true", ArgKind::Bool), Value{true});
  // Narrower than parse_bool, which reads yes as true.
  EXPECT_EQ(parse_arg("yes", ArgKind::Bool), std::nullopt);
  EXPECT_EQ(parse_arg("2.5", ArgKind::Int), std::nullopt);
  EXPECT_EQ(parse_arg("anything", ArgKind::Object), std::nullopt);  // no engine to look in
}

TEST(FloatsMatch, SmallAbsoluteOrRelativeTolerance) {
  EXPECT_TRUE(floats_match(0.50004, 0.5));
  EXPECT_FALSE(floats_match(0.5002, 0.5));
  EXPECT_TRUE(floats_match(100000.5, 100000.0));  // relative at large values
  EXPECT_FALSE(floats_match(100020.0, 100000.0));
}

}  // namespace
}  // namespace rr::scenario

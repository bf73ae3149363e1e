/*
 * Replays short scripts of deciding, showing and leaving on a fresh MatchOutcome, checking which
 * calls are accepted and what state is left. A table row is a Path whose steps run in order on one
 * object, so an early step determines how the later ones are answered. The last test calls
 * may_show between state changes, because that question has no Step kind of its own.
 */
#include "match/match_outcome.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rr {
namespace {

using Phase = MatchOutcome::Phase;

// One step of a match's way out and what it must answer.
struct Step {
  enum Kind { Decide, Show, Leave } kind;
  MatchResult result;
  bool accepted;  // ignored for Leave
};

struct Path {
  const char* name;
  std::vector<Step> steps;
  Phase phase;
  // Leaving does not erase this: a win that was pending when the match was left still reads back
  // as Won, although its panel can no longer be shown.
  MatchResult result;
  // True in the Open and Pending rows, false in the Shown and Leaving ones. Deciding a result does
  // not stop the count; showing its panel or leaving does.
  bool counting;
};

class OutcomePaths : public ::testing::TestWithParam<Path> {};

TEST_P(OutcomePaths, TheFirstResultDecidedIsTheOnlyOne) {
  const Path& p = GetParam();
  MatchOutcome outcome;
  // The answer is checked at each step, not just at the end, so a late result that is wrongly
  // accepted is reported by its index.
  for (size_t i = 0; i < p.steps.size(); ++i) {
    const Step& s = p.steps[i];
    switch (s.kind) {
      case Step::Decide:
        EXPECT_EQ(outcome.decide(s.result), s.accepted) << "step " << i;
        break;
      case Step::Show:
        EXPECT_EQ(outcome.show(s.result), s.accepted) << "step " << i;
        break;
      case Step::Leave:
        outcome.leave();
        break;
    }
  }
  EXPECT_EQ(outcome.phase(), p.phase);
  EXPECT_EQ(outcome.result(), p.result);
  EXPECT_EQ(outcome.counting(), p.counting);
  // These two queries need no column of their own: they must agree with the phase, so a row also
  // proves them false in the other phases.
  EXPECT_EQ(outcome.open(), p.phase == Phase::Open);
  EXPECT_EQ(outcome.result_shown(), p.phase == Phase::Shown);
}

constexpr auto W = MatchResult::Won;
constexpr auto L = MatchResult::Lost;
constexpr auto N = MatchResult::None;

// In WinThenWreckIsStillAWin the first Decide fixes W, so Decide L and Show L are refused, and
// Show W then moves Pending to Shown. From Open, Show W alone both decides and shows. N is refused
// by both calls and leaves the phase Open.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutcomePaths,
    ::testing::Values(
        Path{"Fresh", {}, Phase::Open, N, true},
        Path{"WinPending", {{Step::Decide, W, true}}, Phase::Pending, W, true},
        Path{"WinThenWreckIsStillAWin",
             {{Step::Decide, W, true},
              {Step::Decide, L, false},
              {Step::Show, L, false},
              {Step::Show, W, true}},
             Phase::Shown,
             W,
             false},
        Path{"WreckThenLastRivalIsALoss",
             {{Step::Decide, L, true},
              {Step::Decide, W, false},
              {Step::Show, L, true},
              {Step::Show, W, false},
              {Step::Decide, W, false}},
             Phase::Shown,
             L,
             false},
        Path{"TwoLossesShowOnce",
             {{Step::Decide, L, true}, {Step::Decide, L, false}, {Step::Show, L, true}},
             Phase::Shown,
             L,
             false},
        Path{"APanelShownWhileOpenDecides",
             {{Step::Show, W, true}, {Step::Decide, L, false}},
             Phase::Shown,
             W,
             false},
        Path{"NothingIsNoResult",
             {{Step::Decide, N, false}, {Step::Show, N, false}},
             Phase::Open,
             N,
             true},
        Path{"ABreakFromTheShownResult",
             {{Step::Decide, W, true},
              {Step::Show, W, true},
              {Step::Leave, N, false},
              {Step::Decide, L, false},
              {Step::Show, L, false},
              {Step::Show, W, false}},
             Phase::Leaving,
             W,
             false},
        Path{"ABreakFromThePauseMenuDropsAPendingResult",
             {{Step::Decide, W, true}, {Step::Leave, N, false}, {Step::Show, W, false}},
             Phase::Leaving,
             W,
             false},
        Path{"ABreakFromAnOpenMatch",
             {{Step::Leave, N, false}, {Step::Decide, L, false}, {Step::Show, L, false}},
             Phase::Leaving,
             N,
             false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MatchOutcome, OnlyThePendingResultsPanelMayComeDue) {
  MatchOutcome outcome;
  EXPECT_TRUE(outcome.may_show(MatchResult::Won)) << "a panel activated while open decides";
  EXPECT_FALSE(outcome.may_show(MatchResult::None));
  // From here one result is pending, so the answer depends on the argument: Lost may show, Won may
  // not. After show and after leave even the matching result is refused.
  outcome.decide(MatchResult::Lost);
  EXPECT_TRUE(outcome.may_show(MatchResult::Lost));
  EXPECT_FALSE(outcome.may_show(MatchResult::Won));
  outcome.show(MatchResult::Lost);
  EXPECT_FALSE(outcome.may_show(MatchResult::Lost)) << "already shown";
  outcome.leave();
  EXPECT_FALSE(outcome.may_show(MatchResult::Lost));
  EXPECT_FALSE(outcome.may_show(MatchResult::Won));
}

}  // namespace
}  // namespace rr

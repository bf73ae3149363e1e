#include "match/match_outcome.hpp"

namespace rr {

bool MatchOutcome::decide(MatchResult result) {
  if (phase_ != Phase::Open || result == MatchResult::None) return false;
  phase_ = Phase::Pending;
  result_ = result;
  return true;
}

bool MatchOutcome::may_show(MatchResult result) const {
  if (result == MatchResult::None) return false;
  return phase_ == Phase::Open || (phase_ == Phase::Pending && result_ == result);
}

bool MatchOutcome::show(MatchResult result) {
  if (phase_ == Phase::Open) decide(result);
  // The result's own panel shown again (hidden and shown once more) is a showing like the first.
  if (phase_ == Phase::Shown && result_ == result) return true;
  if (phase_ != Phase::Pending || result_ != result) return false;
  phase_ = Phase::Shown;
  return true;
}

void MatchOutcome::leave() {
  phase_ = Phase::Leaving;
}

}  // namespace rr

// Where a match stands on its way out: still open, a result decided and its panel pending, the
// result panel shown, or a break under way toward the next scene. A match has one result, the
// first decided; once it is decided nothing else is, and once a break has begun nothing in the
// match decides anything more, so every button's break reaches its scene.
#pragma once

namespace rr {

enum class MatchResult { None, Won, Lost };

class MatchOutcome {
 public:
  enum class Phase { Open, Pending, Shown, Leaving };

  // Decides the result; false, changing nothing, once a result is decided or a break has begun.
  bool decide(MatchResult result);
  // Whether the panel of `result` may be activated now: it is the decided result, not yet shown,
  // or nothing is decided yet (activating it then decides it).
  bool may_show(MatchResult result) const;
  // The panel of `result` is being shown; false, changing nothing, when another result is decided
  // or shown, or a break has begun. A panel shown while the match is open decides the result;
  // the result's own panel shown again is a showing like the first.
  bool show(MatchResult result);
  // A break toward a scene change has begun (a dialog's or the pause menu's button).
  void leave();

  // The counters still count: the match is open or its result not yet shown.
  bool counting() const { return phase_ == Phase::Open || phase_ == Phase::Pending; }
  // Nothing is decided and no break has begun.
  bool open() const { return phase_ == Phase::Open; }
  // The match may be paused: no result panel shown and no break under way. A pending result waits
  // on game time, so a pause holds it back; a break begun from the pause menu drops it.
  bool may_pause() const { return counting(); }
  bool result_shown() const { return phase_ == Phase::Shown; }
  Phase phase() const { return phase_; }
  MatchResult result() const { return result_; }

 private:
  Phase phase_ = Phase::Open;
  MatchResult result_ = MatchResult::None;
};

}  // namespace rr

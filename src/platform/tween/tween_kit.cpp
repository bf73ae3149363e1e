/*
 * Animates scene objects from a system that runs in the Tween stage. The public calls only queue a
 * record through add; step later counts down its delay, lets begin read the start value once and
 * has apply write the eased value on each frame after that. Tweens on the same property don't know
 * of each other, so within a frame the one added last wins.
 */
#include "platform/tween/tween_kit.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/ui.hpp"

namespace rr {

TweenKit::TweenKit(Engine& engine) : engine_(engine) {
  system_id_ = engine.add_system(Stage::Tween, [this](Engine& e) { step(e); });
}

TweenKit::~TweenKit() {
  // The system's lambda holds this, so it must not outlive the kit.
  engine_.remove_system(system_id_);
}

TweenId TweenKit::add(Tween t) {
  // Ids count up from 1, which leaves 0 as the empty TweenId.
  t.id = TweenId{next_id_++};
  TweenId id = t.id;
  tweens_.push_back(std::move(t));
  return id;
}

TweenId TweenKit::move_anchored(ObjectRef target, Vec3 to, float duration, TweenOptions o) {
  Tween t{};
  t.kind = Kind::Anchored;
  t.target = target;
  t.to = to;
  t.duration = duration;
  t.options = std::move(o);
  return add(std::move(t));
}

TweenId TweenKit::fade(ObjectRef target, float to_alpha, float duration, TweenOptions o) {
  Tween t{};
  t.kind = Kind::Alpha;
  t.target = target;
  t.to_alpha = to_alpha;
  t.duration = duration;
  t.options = std::move(o);
  return add(std::move(t));
}

TweenId TweenKit::scale(ObjectRef target, Vec3 to, float duration, TweenOptions o) {
  Tween t{};
  t.kind = Kind::Scale;
  t.target = target;
  t.to = to;
  t.duration = duration;
  t.options = std::move(o);
  return add(std::move(t));
}

TweenId TweenKit::punch_scale(ObjectRef target, Vec3 punch, float duration, int vibrato,
                              TweenOptions o) {
  Tween t{};
  t.kind = Kind::Punch;
  t.target = target;
  t.to = punch;
  t.duration = duration;
  // Vibrato counts half swings, so 10 gives five full ones; 0 would hold the sine at zero and show
  // nothing.
  t.vibrato = std::max(1, vibrato);
  t.options = std::move(o);
  return add(std::move(t));
}

TweenId TweenKit::move(ObjectRef target, Vec3 to, float duration, TweenOptions o) {
  Tween t{};
  t.kind = Kind::Move;
  t.target = target;
  t.to = to;
  t.duration = duration;
  t.options = std::move(o);
  return add(std::move(t));
}

void TweenKit::cancel(TweenId id) {
  // A cancelled tween keeps the value it last wrote and its on_complete does not run; an unknown
  // id changes nothing.
  std::erase_if(tweens_, [id](const Tween& t) { return t.id == id; });
}

bool TweenKit::running(TweenId id) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [id](const Tween& t) { return t.id == id; });
}

// Reads the start value when the tween actually starts (after its delay).
bool TweenKit::begin(Tween& t) {
  GameObject* g = t.target.get();
  if (!g) return false;
  switch (t.kind) {
    case Kind::Anchored:
      if (auto* r = g->get_component<RectTransform>()) {
        t.from = r->anchored_position;
        return true;
      }
      return false;
    case Kind::Alpha:
      // With both an Image and a Text present the start alpha comes from the Image, yet apply
      // writes to both.
      if (auto* i = g->get_component<Image>()) {
        t.from_alpha = i->color.a;
        return true;
      }
      if (auto* tx = g->get_component<Text>()) {
        t.from_alpha = tx->color.a;
        return true;
      }
      return false;
    case Kind::Scale:
    case Kind::Punch:
      // A punch that starts while another is mid-swing takes the displaced scale as its rest scale
      // and returns to that.
      t.from = g->local_scale();
      return true;
    case Kind::Move:
      t.from = g->position();
      return true;
  }
  return false;
}

void TweenKit::apply(Tween& t, float p) {
  GameObject* g = t.target.get();
  if (!g) return;
  float k = ease(t.options.ease, p);
  switch (t.kind) {
    case Kind::Anchored:
      if (auto* r = g->get_component<RectTransform>()) r->anchored_position = lerp(t.from, t.to, k);
      break;
    case Kind::Alpha: {
      float a = t.from_alpha + (t.to_alpha - t.from_alpha) * k;
      if (auto* i = g->get_component<Image>()) i->color.a = a;
      if (auto* tx = g->get_component<Text>()) tx->color.a = a;
      break;
    }
    case Kind::Scale:
      g->set_local_scale(lerp(t.from, t.to, k));
      break;
    case Kind::Punch: {
      // A decaying oscillation around the start scale; exactly the start scale at the end.
      float wave =
          p >= 1.0f ? 0.0f : std::sin(p * static_cast<float>(t.vibrato) * kPi) * (1.0f - p);
      // With vibrato 10 and p = 0.05 the wave is sin(pi / 2) * 0.95, so 95% of the punch is added.
      // It uses p rather than k, so the ease option has no effect here.
      g->set_local_scale(t.from + t.to * wave);
      break;
    }
    case Kind::Move:
      g->set_position(lerp(t.from, t.to, k));
      break;
  }
}

void TweenKit::step(Engine& e) {
  // A snapshot: tweens added by completion callbacks start on the next frame.
  size_t n = tweens_.size();
  std::vector<std::function<void()>> completed;
  // Removal waits until after the loop, because erasing here would shift the elements under the
  // index and the reference t.
  std::vector<TweenId> finished;
  for (size_t i = 0; i < n; ++i) {
    Tween& t = tweens_[i];
    if (!t.target) {
      finished.push_back(t.id);
      continue;
    }
    float dt = t.options.ignore_time_scale ? e.time().unscaled_delta : e.time().delta;
    if (t.options.delay > 0) {
      t.options.delay -= dt;
      if (t.options.delay > 0) continue;
      // Time left over from the delay counts toward the motion: a delay of 0.010 and a dt of 0.016
      // leave 0.006.
      dt = -t.options.delay;
      t.options.delay = 0;
    }
    if (!t.started) {
      // A target without the needed component ends the tween here, without its callback.
      if (!begin(t)) {
        finished.push_back(t.id);
        continue;
      }
      t.started = true;
    }
    t.elapsed += dt;
    // A duration of zero or less jumps to the end on the first frame and avoids the division.
    float p = t.duration <= 0 ? 1.0f : std::min(1.0f, t.elapsed / t.duration);
    apply(t, p);
    if (p >= 1.0f) {
      finished.push_back(t.id);
      if (t.options.on_complete) completed.push_back(std::move(t.options.on_complete));
    }
  }
  for (TweenId id : finished) cancel(id);
  // Callbacks run last, so they may add or cancel tweens freely, and running() is already false
  // for the finished one.
  for (auto& fn : completed) fn();
}

}  // namespace rr

/*
 * Ages an explosion flash and fills, then drains, a smoke trail on the frame clock. The flash
 * books its own removal at start, and its age gives the fraction that scales its radius. The trail
 * copies its source's position while that object lives, then counts orphaned time until it
 * destroys itself.
 */
#include "platform/weapons/effect.hpp"

#include <algorithm>

#include "platform/engine/audio.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"

namespace rr {

void ExplosionEffect::describe(TypeBuilder<ExplosionEffect>& t) {
  t.field("lifetime", &ExplosionEffect::lifetime).field("max_radius", &ExplosionEffect::max_radius);
}

float ExplosionEffect::progress() const {
  // An age of 0.75 in a lifetime of 1.5 gives 0.5; a lifetime of zero or less counts as finished,
  // which also avoids the division.
  return lifetime > 0 ? std::clamp(age_ / lifetime, 0.0f, 1.0f) : 1.0f;
}

void ExplosionEffect::start() {
  if (!sound.empty())
    if (auto* source = get_component<AudioSource>()) source->play_one_shot(sound);
  engine().destroy(game_object().ref(), std::max(lifetime, 0.0f));
}

void ExplosionEffect::update() {
  age_ += engine().time().delta;
}

void SmokeTrail::describe(TypeBuilder<SmokeTrail>& t) {
  t.field("source", &SmokeTrail::source).field("linger", &SmokeTrail::linger);
}

void SmokeTrail::update() {
  float dt = engine().time().delta;
  GameObject& g = game_object();
  if (GameObject* s = source.get(); s && !s->pending_removal()) {
    g.set_position(s->position());
    since_sample_ += dt;
    // An empty trail takes its first point at once instead of waiting out an interval.
    if (points_.empty() || since_sample_ >= sample_interval) {
      since_sample_ = 0;
      points_.push_back(s->position());
      if (points_.size() > static_cast<size_t>(std::max(1, max_points)))
        points_.erase(points_.begin());
    }
    return;
  }
  // The source is gone: the smoke thins out, then the trail removes itself.
  orphaned_ = orphaned_ < 0 ? dt : orphaned_ + dt;
  if (!points_.empty() && linger > 0) {
    // At least one point goes per frame: 24 points at 1/60 s with linger 1 give 0.4, raised to 1.
    size_t drop = std::max<size_t>(1, points_.size() * dt / linger);
    points_.erase(points_.begin(), points_.begin() + std::min(drop, points_.size()));
  }
  if (orphaned_ >= linger && !g.pending_removal()) engine().destroy(g.ref());
}

}  // namespace rr

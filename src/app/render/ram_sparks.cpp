/*
 * Turns one ram into a batch of short-lived additive particles, specks plus one flash, handed to
 * the caller's particle system.
 */
#include "app/render/ram_sparks.hpp"

#include <algorithm>

namespace rr::app {

namespace {
const Color kHot{1.0f, 0.95f, 0.7f, 1};
const Color kCool{1.0f, 0.45f, 0.1f, 0};
constexpr float kGravity = -9.8f;
}  // namespace

void RamSparks::burst(const Vec3& at, int amount, Particles& particles) {
  // Two more specks per health point between the limits: a blow of 10 gives 32, and from 24 up it
  // stays at 60.
  int n = std::clamp(12 + amount * 2, 12, 60);
  for (int i = 0; i < n; ++i) {
    // The upward part starts at 0.1, so specks leave above the horizontal before gravity bends
    // them down.
    Vec3 d{rnd() * 2 - 1, rnd() * 0.9f + 0.1f, rnd() * 2 - 1};
    Particle p;
    p.pos = at;
    p.vel = d.normalized() * (5 + 9 * rnd());
    p.life = 0.25f + 0.35f * rnd();
    p.size0 = 0.16f;
    p.size1 = 0.05f;
    p.color0 = kHot;
    p.color1 = kCool;
    p.rise = kGravity;
    p.additive = true;
    particles.emit(p);
  }
  // A flash at the contact.
  Particle flash;
  flash.pos = at;
  flash.life = 0.12f;
  flash.size0 = 1.6f;
  flash.size1 = 0.6f;
  flash.color0 = {1, 0.9f, 0.6f, 0.9f};
  flash.color1 = {1, 0.6f, 0.2f, 0};
  flash.additive = true;
  particles.emit(flash);
}

}  // namespace rr::app

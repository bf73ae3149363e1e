/*
 * Simulates short-lived particles and turns them into camera-facing quads. The emitters append to
 * one list, step ages, moves and drops them, and build reads the list without changing it.
 * Continuous emitters convert a rate and the frame time into whole particles through due, which
 * keeps the fraction for later. To limit the drawing cost, build fades sprites near the camera,
 * caps the span of each one and then shrinks all of them by a common factor if they still cover
 * too much.
 */
#include "app/render/particles.hpp"

#include <algorithm>
#include <cmath>

#include "app/render/color_byte.hpp"
#include "app/render/mesh_data.hpp"

namespace rr::app {

namespace {
const Color kFlameHot{1.0f, 0.85f, 0.35f, 0.9f};
const Color kFlameCool{0.9f, 0.25f, 0.05f, 0.0f};
}  // namespace

float near_camera_fade(float distance, float half_size) {
  auto smooth = [](float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
  };
  // Written as a negation so that NaN returns here as well as zero and negative distances, before
  // the division below.
  if (!(distance > 0)) return 0;
  // The tangent of the half-angle the sprite spans: past about 25 degrees it is gone.
  float span = half_size / distance;
  // Both factors must be high for the sprite to show. With half_size 0.6 at distance 2 the span is
  // 0.3, halfway from 0.15 to 0.45, so the first factor is 0.5; the second has just reached 1, and
  // the result is 0.5.
  return (1 - smooth(0.15f, 0.45f, span)) * smooth(0.3f, 2.0f, distance);
}

// A xorshift generator: its state must never be 0, or it would stay 0. The low 24 bits over 2^24
// fit a float exactly, so the result can be 0 but never 1.
float Particles::rnd() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ & 0xffffff) / static_cast<float>(0x1000000);
}

// Draws points in a cube and keeps those inside the unit ball, so that directions do not crowd
// towards the cube's corners. Points close to the centre are redrawn, as their length is a poor
// divisor.
Vec3 Particles::rnd_dir() {
  for (;;) {
    Vec3 v{rnd(-1, 1), rnd(-1, 1), rnd(-1, 1)};
    float l = v.length_squared();
    if (l > 0.01f && l <= 1) return v / std::sqrt(l);
  }
}

// At 25 per second and dt 0.016 each call adds 0.4: the carry goes 0.4, 0.8, 1.2, so the third
// call returns 1 and keeps 0.2. A dt of 0 emits nothing.
int Particles::due(float rate, float dt, float& carry) {
  carry += rate * dt;
  int n = static_cast<int>(carry);
  carry -= static_cast<float>(n);
  return n;
}

void Particles::explosion(const Vec3& at, float s) {
  // The flash, a ball of flame, and smoke that outlives it.
  particles_.push_back(
      {at, {}, 0, 0.25f, 3 * s, 9 * s, {1, 0.95f, 0.8f, 1}, {1, 0.6f, 0.2f, 0}, 0, true});
  for (int i = 0; i < 36; ++i) {
    Vec3 d = rnd_dir();
    // Folds the direction upwards, to a y between 0.2 and 1, so no flame is thrown into the
    // ground.
    d.y = std::fabs(d.y) * 0.8f + 0.2f;
    particles_.push_back({at + d * 0.5f * s, d * rnd(4, 11) * s, 0, rnd(0.5f, 1.1f),
                          rnd(1.0f, 2.0f) * s, rnd(2.5f, 4.0f) * s, kFlameHot, kFlameCool, 2,
                          true});
  }
  for (int i = 0; i < 18; ++i) {
    Vec3 d = rnd_dir();
    d.y = std::fabs(d.y);
    particles_.push_back({at + d * s,
                          d * rnd(1, 4) * s,
                          0,
                          rnd(1.8f, 3.2f),
                          1.5f * s,
                          5 * s,
                          {0.2f, 0.18f, 0.16f, 0.75f},
                          {0.35f, 0.33f, 0.32f, 0},
                          1.5f,
                          false});
  }
}

void Particles::fire(const Vec3& at, float s, bool heavy, float dt) {
  // The carry is shared by all fires, light and heavy, so several fires in a frame add to one
  // fraction. The smoke call below shares its carry with plain smoke in the same way.
  int n = due(heavy ? 70.0f : 25.0f, dt, fire_carry_);
  float size = heavy ? 1.3f : 0.6f;
  for (int i = 0; i < n; ++i) {
    // Flames lick the body just below the effect's point and die within a metre.
    Vec3 off{rnd(-0.5f, 0.5f) * s, -0.45f * s, rnd(-0.6f, 0.6f) * s};
    Particle p;
    p.pos = at + off;
    p.vel = {rnd(-0.2f, 0.2f), rnd(0.4f, 1.0f) * s, rnd(-0.2f, 0.2f)};
    p.life = rnd(0.25f, 0.5f);
    p.size0 = size * s;
    p.size1 = size * 0.3f * s;
    p.color0 = kFlameHot;
    p.color1 = kFlameCool;
    p.rise = 0.5f;
    p.additive = true;
    particles_.push_back(p);
  }
  smoke(at + Vec3{0, 0.2f * s, 0}, s * (heavy ? 1.4f : 0.8f), dt, heavy);
}

void Particles::smoke(const Vec3& at, float s, float dt, bool dark) {
  int n = due(dark ? 18.0f : 9.0f, dt, smoke_carry_);
  Color c0 = dark ? Color{0.1f, 0.09f, 0.09f, 0.6f} : Color{0.45f, 0.44f, 0.43f, 0.45f};
  Color c1 = dark ? Color{0.25f, 0.24f, 0.24f, 0} : Color{0.6f, 0.6f, 0.6f, 0};
  for (int i = 0; i < n; ++i)
    particles_.push_back({at + Vec3{rnd(-0.3f, 0.3f), 0, rnd(-0.3f, 0.3f)} * s,
                          {rnd(-0.4f, 0.4f), rnd(1.0f, 2.0f) * s, rnd(-0.4f, 0.4f)},
                          0,
                          rnd(1.5f, 2.8f),
                          0.6f * s,
                          2.6f * s,
                          c0,
                          c1,
                          0.3f,
                          false});
}

void Particles::trail(const Vec3& at, float dt) {
  int n = due(80.0f, dt, trail_carry_);
  for (int i = 0; i < n; ++i)
    particles_.push_back({at,
                          {rnd(-0.2f, 0.2f), rnd(0.1f, 0.4f), rnd(-0.2f, 0.2f)},
                          0,
                          rnd(0.8f, 1.3f),
                          0.35f,
                          1.4f,
                          {0.85f, 0.85f, 0.85f, 0.55f},
                          {0.7f, 0.7f, 0.7f, 0},
                          0.2f,
                          false});
}

void Particles::step(float dt) {
  for (Particle& p : particles_) {
    p.age += dt;
    p.vel.y += p.rise * dt;
    // The drag factor stops at 0: with dt above about 0.56 it would turn negative and throw
    // particles backwards.
    p.vel = p.vel * std::max(0.0f, 1.0f - 1.8f * dt);
    p.pos += p.vel * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  // Emitters append and erase_if keeps the order, so the front holds the particles emitted first,
  // and those go when the list is too long.
  if (particles_.size() > kMaxParticles)
    particles_.erase(particles_.begin(),
                     particles_.begin() + static_cast<long>(particles_.size() - kMaxParticles));
}

void Particles::build(const Vec3& eye, const Vec3& right, const Vec3& up,
                      std::vector<SpriteVertex>& blended, std::vector<SpriteVertex>& added) const {
  // Each sprite's half size on screen (as the tangent of its half-angle), no more than kMaxSpan;
  // a sprite faded to nothing is left out (it would cost its pixels for nothing).
  shown_.clear();
  float coverage = 0;
  for (const Particle& p : particles_) {
    float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    // size0 and size1 are full widths; the rest of the function works with half of that.
    float size = (p.size0 + (p.size1 - p.size0) * t) * 0.5f;
    Color c = mix(p.color0, p.color1, t);
    float away = distance(p.pos, eye);
    float fade = near_camera_fade(away, size);
    if (fade <= 0 || color_byte(c.a * fade) == 0) continue;
    c.a *= fade;
    // The fade above used the uncapped size, so capping the quad does not make a close sprite more
    // opaque. A fade above 0 also means away is above 0, which the next division needs.
    float half = std::min(size, kMaxSpan * away);
    float span = half / away;
    coverage += span * span;
    shown_.push_back({&p, half, c});
  }
  // A burst filling the view draws every one of its pixels many times over: all the sprites
  // shrink together until they cover no more than kMaxCoverage.
  float shrink = coverage > kMaxCoverage ? std::sqrt(kMaxCoverage / coverage) : 1.0f;
  // Coverage grows with the square of the size, hence the root above: a coverage of 4.8 against
  // 1.2 gives a factor of 0.5. Vertices are appended; neither output list is cleared here.
  for (const auto& s : shown_) {
    const Particle& p = *s.p;
    Vec3 r = right * (s.half * shrink), u = up * (s.half * shrink);
    Vec3 corners[4] = {p.pos - r - u, p.pos + r - u, p.pos + r + u, p.pos - r + u};
    float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    auto& out = p.additive ? added : blended;
    // Two triangles sharing the diagonal from corner 0 to corner 2. sprite_coverage relies on this
    // order, taking vertices 0 and 2 of each six as opposite corners.
    for (int k : {0, 1, 2, 0, 2, 3})
      out.push_back({corners[k].x, corners[k].y, corners[k].z, uv[k][0], uv[k][1],
                     color_byte(s.c.r), color_byte(s.c.g), color_byte(s.c.b), color_byte(s.c.a)});
  }
}

float sprite_coverage(const std::vector<SpriteVertex>& sprites, const Vec3& eye) {
  float total = 0;
  for (size_t i = 0; i + 5 < sprites.size(); i += 6) {
    Vec3 a{sprites[i].x, sprites[i].y, sprites[i].z},
        c{sprites[i + 2].x, sprites[i + 2].y, sprites[i + 2].z};
    // The diagonal of a square is 2 * sqrt(2) times its half side, so this recovers the half side.
    float half = distance(a, c) * 0.5f / std::sqrt(2.0f);
    float away = distance((a + c) * 0.5f, eye);
    if (away > 0) total += (half / away) * (half / away);
  }
  return total;
}

}  // namespace rr::app

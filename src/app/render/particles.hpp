// The particle effects: explosions, light and heavy fire, smoke and missile trails. Simulated on
// the CPU with a generator of its own (the game's shared random stream is never touched), drawn
// as camera-facing soft sprites: flames and flashes added, smoke blended over.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/engine/ui.hpp"

namespace rr::app {

struct Particle {
  Vec3 pos, vel;
  float age = 0, life = 1;
  float size0 = 1, size1 = 1;
  Color color0, color1;
  float rise = 0;  // upward acceleration (hot gas rises)
  bool additive = false;
};

// How much of a sprite shows when it is `distance` metres from the camera with `half_size`
// metres from its centre to its edge: 1 while it covers a small part of the view, down to 0 as
// it would fill it or touches the camera, so the player's own smoke and fire never blind them.
float near_camera_fade(float distance, float half_size);

struct SpriteVertex {
  float x, y, z, u, v;
  uint8_t r, g, b, a;
};

// The share of the view the sprites (six vertices each, as Particles::build makes them) cover
// seen from `eye`, as the sum of their spans squared.
float sprite_coverage(const std::vector<SpriteVertex>& sprites, const Vec3& eye);

class Particles {
 public:
  void explosion(const Vec3& at, float scale);
  // Continuous emitters: call every frame with the frame's time.
  void fire(const Vec3& at, float scale, bool heavy, float dt);
  void smoke(const Vec3& at, float scale, float dt, bool dark);
  void trail(const Vec3& at, float dt);
  // One particle made by the caller (a wheel's spray, a spark).
  void emit(const Particle& p) { particles_.push_back(p); }
  // Ages and moves every particle; the dead ones are dropped.
  void step(float dt);
  void clear() { particles_.clear(); }
  size_t count() const { return particles_.size(); }
  const std::vector<Particle>& all() const { return particles_; }

  // A sprite spans at most this tangent of the half-angle from the camera: nearer, it is mostly
  // faded out, and its pixels would cost a frame's worth.
  static constexpr float kMaxSpan = 0.3f;
  // What a frame's sprites may cover together, as the sum of their spans squared (about twice
  // the view at its 60 degrees): past it every sprite shrinks alike.
  static constexpr float kMaxCoverage = 1.2f;

  // Two quads' worth of vertices per particle, facing the camera at `eye` (right and up are its
  // axes), smoke first in `blended`, flames in `added`; faded near the camera, none larger than
  // kMaxSpan and all together within kMaxCoverage.
  void build(const Vec3& eye, const Vec3& cam_right, const Vec3& cam_up,
             std::vector<SpriteVertex>& blended, std::vector<SpriteVertex>& added) const;

 private:
  float rnd();  // 0..1
  float rnd(float lo, float hi) { return lo + (hi - lo) * rnd(); }
  Vec3 rnd_dir();
  // Emits `rate` per second over dt; the fraction carries to the next call.
  int due(float rate, float dt, float& carry);

  std::vector<Particle> particles_;
  struct Shown {
    const Particle* p;
    float half;
    Color c;
  };
  mutable std::vector<Shown> shown_;  // build's, kept for its storage
  uint32_t state_ = 0x9e3779b9u;
  float fire_carry_ = 0, smoke_carry_ = 0, trail_carry_ = 0;
  static constexpr size_t kMaxParticles = 6000;
};

}  // namespace rr::app

// What drifts through the air of a terrain: snowflakes falling and swaying, or motes of dust
// blown along by the wind. A fixed set of them lives in a box around the camera and wraps around
// it as it moves, so the air is always full and nothing is ever spawned or dropped.
#pragma once

#include <cstdint>
#include <vector>

#include "app/render/effect_random.hpp"
#include "app/render/particles.hpp"
#include "scenes/terrain_look.hpp"

namespace rr::app {

class WeatherParticles {
 public:
  // Takes the terrain's weather (a new kind or count starts the air afresh) and moves it on.
  void step(const TerrainLook& look, const Vec3& eye, float dt);
  // Camera-facing sprites of what is in the air, faded near the camera.
  void build(const Vec3& eye, const Vec3& right, const Vec3& up,
             std::vector<SpriteVertex>& out) const;
  size_t count() const { return motes_.size(); }

 private:
  struct Mote {
    Vec3 pos;  // in the world, wrapped into the box around the camera when drawn
    float phase, size;
  };
  float rnd() { return random_.next(); }
  std::vector<Mote> motes_;
  Weather kind_ = Weather::None;
  Color color_;
  Vec3 corner_;  // the box's corner in the world this frame
  float time_ = 0;
  EffectRandom random_{0x2545f491u};
};

}  // namespace rr::app

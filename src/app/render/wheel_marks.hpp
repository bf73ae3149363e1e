// What wheels leave on the ground: skid marks where a tyre slides, fading over a few seconds, and
// what each ground throws up behind a wheel (dust, powder snow, a puddle's splash), from the
// game's wheel traces (front_end_hooks.hpp).
#pragma once

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "app/render/effect_random.hpp"
#include "app/render/particles.hpp"
#include "scenes/front_end_hooks.hpp"

namespace rr::app {

class WheelMarks {
 public:
  // Lays this frame's marks and throws up this frame's spray into `particles`.
  void step(const std::vector<WheelTrace>& wheels, float dt, Particles& particles);
  // The marks as ribbon quads lying on the ground (u along, v across).
  void build(std::vector<SpriteVertex>& out) const;
  size_t marks() const { return marks_.size(); }
  void clear();

 private:
  struct Mark {
    Vec3 a, b;  // from and to, on the ground
    Vec3 side;  // half the tyre's width across
    float age = 0;
    float strength = 1;
  };
  float rnd() { return random_.next(); }
  void spray(const WheelTrace& w, float dt, Particles& particles);
  std::deque<Mark> marks_;
  std::unordered_map<uint64_t, Vec3> sliding_;  // where each sliding wheel was last frame
  std::unordered_map<uint64_t, float> carry_;   // each wheel's spray owed to the next frame
  EffectRandom random_{0x6b43a9b5u};
};

}  // namespace rr::app

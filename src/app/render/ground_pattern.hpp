// The floor's pattern for each terrain, made at load: a tile that repeats without a seam, its
// texels holding half the light they multiply the floor's colour by (128 leaves it as it is).
// The yard shows concrete slabs with joints and oil stains, sand its wind ripples, snow soft
// drifts and tyre-packed streaks, mud wet dark hollows with glints of standing water.
#pragma once

#include <cstdint>
#include <vector>

#include "app/render/gl.hpp"
#include "scenes/terrain_look.hpp"

namespace rr::app {

// Metres of floor one tile covers.
inline constexpr float kPatternTile = 8.0f;

// `size` x `size` RGB texels, rows along +z; `size` a power of two.
std::vector<uint8_t> ground_pattern(GroundPattern pattern, int size);

// The pattern as a mipmapped GL texture, made when first asked for each terrain.
class PatternTextures {
 public:
  PatternTextures() = default;
  ~PatternTextures();
  PatternTextures(const PatternTextures&) = delete;
  PatternTextures& operator=(const PatternTextures&) = delete;
  GLuint get(GroundPattern pattern);
  // The tile's mean texel (0..1 a channel): the pattern as a flat colour, which is all the
  // texture's coarsest level shows on the far floor.
  const float* mean(GroundPattern pattern) {
    get(pattern);
    return means_[static_cast<int>(pattern)];
  }

 private:
  GLuint textures_[4] = {0, 0, 0, 0};
  float means_[4][3] = {};
};

}  // namespace rr::app

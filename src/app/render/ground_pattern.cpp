#include "app/render/ground_pattern.hpp"

#include <algorithm>
#include <cmath>

namespace rr::app {

namespace {

constexpr int kTextureSize = 256;

uint32_t hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
               seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return h ^ (h >> 15);
}

float lattice(int x, int y, int period, uint32_t seed) {
  x = ((x % period) + period) % period;
  y = ((y % period) + period) % period;
  return static_cast<float>(hash(x, y, seed) & 0xffff) / 65535.0f;
}

// Value noise over a lattice of `period` cells across the tile, so it wraps at the tile's edge.
float noise(float u, float v, int period, uint32_t seed) {
  float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
  int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  float a = lattice(ix, iy, period, seed), b = lattice(ix + 1, iy, period, seed),
        c = lattice(ix, iy + 1, period, seed), d = lattice(ix + 1, iy + 1, period, seed);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Octaves from `period` cells up, each twice as fine and half as strong; about 0..1.
float fractal(float u, float v, int period, int octaves, uint32_t seed) {
  float sum = 0, weight = 0, amp = 1;
  for (int o = 0; o < octaves; ++o, period *= 2, amp *= 0.5f) {
    sum += noise(u, v, period, seed + static_cast<uint32_t>(o)) * amp;
    weight += amp;
  }
  return sum / weight;
}

struct Rgb {
  float r, g, b;
};

// One texel's light factor (1: the floor's own colour) at u, v in 0..1 of the tile.
Rgb texel(GroundPattern p, float u, float v) {
  float grain = lattice(static_cast<int>(u * 256), static_cast<int>(v * 256), 256, 7);
  switch (p) {
    case GroundPattern::Yard: {
      // Slabs 4 m across (two a tile) with dark joints; grit, wear and a few oil stains.
      float ju = std::fabs(std::fmod(u * 2 + 0.5f, 1.0f) - 0.5f),
            jv = std::fabs(std::fmod(v * 2 + 0.5f, 1.0f) - 0.5f);
      float joint = std::min(ju, jv) < 0.01f ? 0.6f : 1.0f;
      float wear = 0.93f + 0.14f * fractal(u, v, 4, 4, 11);
      float stain = fractal(u, v, 6, 2, 19);
      float oil = stain > 0.8f ? 0.86f : 1.0f;
      float f = joint * wear * oil * (0.94f + 0.12f * grain);
      return {f, f, f};
    }
    case GroundPattern::Sand: {
      // Ripples the wind laid across the tile, bent by slow noise.
      float bend = fractal(u, v, 2, 3, 23);
      float ripple = 0.5f + 0.5f * std::sin((v * 24 + bend * 4) * 2 * kPi);
      float f = 0.88f + 0.14f * ripple + 0.1f * fractal(u, v, 8, 3, 29) + 0.06f * grain;
      return {f * 1.02f, f, f * 0.96f};
    }
    case GroundPattern::Snow: {
      // Soft drifts, a blue shade in their hollows, crystals glinting.
      float drift = fractal(u, v, 2, 4, 31);
      float f = 0.86f + 0.2f * drift;
      float glint = grain > 0.985f ? 0.18f : 0.0f;
      return {f + glint - 0.04f * (1 - drift), f + glint - 0.02f * (1 - drift), f + glint + 0.02f};
    }
    case GroundPattern::Mud: {
      // Darker wet hollows and ruts, and glints where water stands in them.
      float wet = fractal(u, v, 3, 4, 37);
      float rut = 0.5f + 0.5f * std::sin((u * 6 + fractal(u, v, 2, 2, 41) * 2) * 2 * kPi);
      float f = 0.78f + 0.35f * wet - 0.05f * rut * rut + 0.08f * grain;
      float water = wet < 0.3f ? (0.3f - wet) * 1.6f : 0.0f;
      return {f + water * 0.5f, f + water * 0.55f, f + water * 0.7f};
    }
  }
  return {1, 1, 1};
}

}  // namespace

std::vector<uint8_t> ground_pattern(GroundPattern pattern, int size) {
  std::vector<uint8_t> out(static_cast<size_t>(size) * static_cast<size_t>(size) * 3);
  auto byte = [](float f) { return static_cast<uint8_t>(std::clamp(f * 128.0f, 0.0f, 255.0f)); };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Rgb c = texel(pattern, (static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                    (static_cast<float>(y) + 0.5f) / static_cast<float>(size));
      size_t i = (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 3;
      out[i] = byte(c.r);
      out[i + 1] = byte(c.g);
      out[i + 2] = byte(c.b);
    }
  return out;
}

PatternTextures::~PatternTextures() {
  for (GLuint& t : textures_)
    if (t) glDeleteTextures(1, &t);
}

GLuint PatternTextures::get(GroundPattern pattern) {
  GLuint& t = textures_[static_cast<int>(pattern)];
  if (t) return t;
  std::vector<uint8_t> pixels = ground_pattern(pattern, kTextureSize);
  double sum[3] = {0, 0, 0};
  for (size_t i = 0; i < pixels.size(); ++i) sum[i % 3] += pixels[i];
  for (int c = 0; c < 3; ++c)
    means_[static_cast<int>(pattern)][c] =
        static_cast<float>(sum[c] / (static_cast<double>(pixels.size() / 3) * 255.0));
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, kTextureSize, kTextureSize, 0, GL_RGB, GL_UNSIGNED_BYTE,
               pixels.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D, 0);
  return t;
}

}  // namespace rr::app

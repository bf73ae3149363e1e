#include "app/render/weather.hpp"

#include <cmath>

#include "app/render/color_byte.hpp"

namespace rr::app {

namespace {

struct Air {
  float box;               // metres across the box around the camera
  Vec3 wind;               // metres per second
  float sway;              // metres per second of each mote's own wander
  float size_lo, size_hi;  // half sizes, metres
};

Air air_of(Weather w) {
  if (w == Weather::Snow) return {44, {0.9f, -1.7f, 0.4f}, 0.6f, 0.07f, 0.13f};
  return {70, {7.0f, 0.2f, 2.5f}, 0.8f, 1.6f, 3.2f};  // dust
}

float wrap(float v, float box) {
  v = std::fmod(v, box);
  return v < 0 ? v + box : v;
}

}  // namespace

void WeatherParticles::step(const TerrainLook& look, const Vec3& eye, float dt) {
  const Weather kind = look.weather_count > 0 ? look.weather : Weather::None;
  if (kind != kind_ ||
      motes_.size() != static_cast<size_t>(kind == Weather::None ? 0 : look.weather_count)) {
    kind_ = kind;
    motes_.clear();
    if (kind_ == Weather::None) return;
    const Air air = air_of(kind_);
    for (int i = 0; i < look.weather_count; ++i)
      motes_.push_back({{rnd() * air.box, rnd() * air.box, rnd() * air.box},
                        rnd() * 6.28f,
                        air.size_lo + (air.size_hi - air.size_lo) * rnd()});
  }
  color_ = look.weather_color;
  if (kind_ == Weather::None) return;
  const Air air = air_of(kind_);
  time_ += dt;
  const float half = air.box * 0.5f;
  // The box moves with the camera in whole steps of its own size, so a mote stays put in the world
  // until it wraps to the other side.
  corner_ = {eye.x - half, eye.y - half * 0.4f, eye.z - half};
  for (Mote& m : motes_) {
    Vec3 wander{std::sin(time_ * 1.3f + m.phase), 0, std::cos(time_ * 1.1f + m.phase * 1.7f)};
    m.pos += (air.wind + wander * air.sway) * dt;
  }
}

void WeatherParticles::build(const Vec3& eye, const Vec3& right, const Vec3& up,
                             std::vector<SpriteVertex>& out) const {
  if (kind_ == Weather::None) return;
  const float box = air_of(kind_).box;
  const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const Mote& m : motes_) {
    // Where the mote is in the box that sits on the camera now.
    Vec3 p{corner_.x + wrap(m.pos.x - corner_.x, box), corner_.y + wrap(m.pos.y - corner_.y, box),
           corner_.z + wrap(m.pos.z - corner_.z, box)};
    float fade = near_camera_fade(distance(p, eye), m.size);
    // Thinning out toward the box's edge, so the wrap is never seen.
    Vec3 d = p - (corner_ + Vec3{box, box, box} * 0.5f);
    float edge = std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)}) / (box * 0.5f);
    fade *= std::clamp((1.0f - edge) * 4.0f, 0.0f, 1.0f);
    if (fade <= 0) continue;
    uint8_t a = color_byte(color_.a * fade);
    Vec3 r = right * m.size, u = up * m.size;
    Vec3 q[4] = {p - r - u, p + r - u, p + r + u, p - r + u};
    for (int k : {0, 1, 2, 0, 2, 3})
      out.push_back({q[k].x, q[k].y, q[k].z, uv[k][0], uv[k][1], color_byte(color_.r),
                     color_byte(color_.g), color_byte(color_.b), a});
  }
}

}  // namespace rr::app

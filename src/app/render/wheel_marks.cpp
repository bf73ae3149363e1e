#include "app/render/wheel_marks.hpp"

#include <algorithm>
#include <cmath>

#include "app/render/color_byte.hpp"

namespace rr::app {

namespace {

constexpr float kSlipForMark = 2.0f;  // m/s of slide before a tyre marks the ground
constexpr float kMarkSeconds = 9.0f;  // how long a mark takes to fade away
constexpr size_t kMaxMarks = 1200;    // the oldest go first past this
constexpr float kTyreHalfWidth = 0.14f;
constexpr float kMarkLift = 0.04f;    // over the floor and its patches
constexpr float kLongestStep = 3.0f;  // a wheel that jumped farther starts a new mark

struct SprayKind {
  float rate;       // particles a second per wheel at full strength
  float min_speed;  // m/s before it throws anything
  Color c0, c1;
  float life, size0, size1, rise, lift;
};

SprayKind kind_of(Spray s) {
  SprayKind k{};
  switch (s) {
    case Spray::Dust:  // big slow puffs that hang in the air
      k = {6, 7, {0.8f, 0.68f, 0.5f, 0.4f}, {0.85f, 0.74f, 0.56f, 0}, 1.4f, 0.6f, 2.8f, 0.3f, 1.0f};
      break;
    case Spray::Snow:  // powder thrown up that settles again
      k = {8,     6,   {0.96f, 0.97f, 1.0f, 0.7f}, {0.92f, 0.94f, 1.0f, 0}, 0.9f, 0.3f, 1.6f,
           -1.0f, 2.2f};
      break;
    case Spray::Splash:  // muddy water flung up and falling back
      k = {30,    2.5f, {0.58f, 0.52f, 0.44f, 0.9f}, {0.45f, 0.4f, 0.33f, 0}, 0.7f, 0.3f, 0.55f,
           -9.0f, 4.5f};
      break;
    case Spray::None:
      break;
  }
  return k;
}

}  // namespace

void WheelMarks::clear() {
  marks_.clear();
  sliding_.clear();
  carry_.clear();
}

void WheelMarks::step(const std::vector<WheelTrace>& wheels, float dt, Particles& particles) {
  for (Mark& m : marks_) m.age += dt;
  while (!marks_.empty() && marks_.front().age >= kMarkSeconds) marks_.pop_front();
  std::unordered_map<uint64_t, Vec3> still;
  for (const WheelTrace& w : wheels) {
    spray(w, dt, particles);
    if (w.slip < kSlipForMark) continue;
    Vec3 at = w.point + Vec3{0, kMarkLift, 0};
    still[w.key] = at;
    auto last = sliding_.find(w.key);
    if (last == sliding_.end()) continue;
    Vec3 along = at - last->second;
    float len = along.length();
    if (len < 1e-3f || len > kLongestStep) continue;
    Vec3 side = cross(along / len, Vec3::up()) * kTyreHalfWidth;
    float strength = std::clamp((w.slip - kSlipForMark) / 6.0f + 0.4f, 0.0f, 1.0f);
    marks_.push_back({last->second, at, side, 0, strength});
  }
  sliding_ = std::move(still);
  while (marks_.size() > kMaxMarks) marks_.pop_front();
  if (carry_.size() > 4 * wheels.size() + 64) carry_.clear();  // cars long gone
}

void WheelMarks::spray(const WheelTrace& w, float dt, Particles& particles) {
  // A puddle splashes off every wheel; dust and powder trail from the rear ones.
  if (w.spray == Spray::None || (!w.rear && w.spray != Spray::Splash)) return;
  const SprayKind k = kind_of(w.spray);
  float speed = w.velocity.length();
  float share =
      std::clamp((speed - k.min_speed) / 8.0f, 0.0f, 1.0f) + std::clamp(w.slip / 8.0f, 0.0f, 1.0f);
  if (share <= 0) return;
  float& carry = carry_[w.key];
  carry += k.rate * share * dt;
  for (; carry >= 1; carry -= 1) {
    Particle p;
    p.pos = w.point + Vec3{rnd() - 0.5f, 0.1f, rnd() - 0.5f} * 0.4f;
    // Thrown back and up off the tyre, with some of the car's own speed.
    p.vel = w.velocity * 0.1f +
            Vec3{(rnd() - 0.5f) * 5.0f, k.lift * (0.6f + 0.4f * rnd()), (rnd() - 0.5f) * 5.0f};
    p.life = k.life * (0.7f + 0.6f * rnd());
    p.size0 = k.size0;
    p.size1 = k.size1;
    p.color0 = k.c0;
    p.color1 = k.c1;
    p.rise = k.rise;
    particles.emit(p);
  }
}

void WheelMarks::build(std::vector<SpriteVertex>& out) const {
  const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const Mark& m : marks_) {
    float left = 1.0f - m.age / kMarkSeconds;
    uint8_t a = color_byte(0.5f * m.strength * left * left);
    if (a == 0) continue;
    Vec3 q[4] = {m.a - m.side, m.b - m.side, m.b + m.side, m.a + m.side};
    for (int k : {0, 1, 2, 0, 2, 3})
      out.push_back({q[k].x, q[k].y, q[k].z, uv[k][0], uv[k][1], 18, 16, 14, a});
  }
}

}  // namespace rr::app

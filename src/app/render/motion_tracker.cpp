/*
 * Keeps one record per object and derives speed, steering and wheel roll from the change since its
 * last observation. Call end_frame once per frame after observing, as it advances the counter that
 * dates the records.
 */
#include "app/render/motion_tracker.hpp"

#include <algorithm>
#include <cmath>

namespace rr::app {

namespace {
float yaw_of(const Quat& q) {
  Vec3 f = q * Vec3::forward();
  return std::atan2(f.x, f.z) * kRadToDeg;
}
// Turning from 179 to -179 degrees gives -358, which becomes 2.
float wrap(float deg) {
  while (deg > 180) deg -= 360;
  while (deg < -180) deg += 360;
  return deg;
}
}  // namespace

const Motion& MotionTracker::observe(ObjectId id, const Vec3& pos, const Quat& rot, float dt) {
  auto [it, fresh] = motions_.try_emplace(key(id));
  Motion& m = it->second;
  float yaw = yaw_of(rot);
  // A first sighting starts from its own position and so measures no movement; without elapsed
  // time the method leaves before the divisions by dt.
  if (fresh || dt <= 0) {
    if (fresh) m.position = pos, m.yaw = yaw;
    m.last_seen = frame_;
    if (dt <= 0) return m;
  }
  Vec3 delta = pos - m.position;
  // A jump (respawn, teleport) is not driving.
  if (delta.length() > 30.0f * std::max(dt, 1.0f / 60.0f) + 5.0f) delta = {};
  Vec3 fwd = rot * Vec3::forward();
  float along = dot(delta, fwd);
  m.speed = along / dt;
  m.wheel_angle = std::fmod(m.wheel_angle + along, 2 * kPi * 1000.0f);
  float yaw_rate = wrap(yaw - m.yaw) / dt;
  float target = std::fabs(m.speed) > 0.5f
                     ? std::clamp(yaw_rate * 0.35f * (m.speed > 0 ? 1 : -1), -32.0f, 32.0f)
                     : m.steer * 0.9f;
  m.steer += (target - m.steer) * std::min(1.0f, dt * 10.0f);
  m.position = pos;
  m.yaw = yaw;
  m.last_seen = frame_;
  return m;
}

void MotionTracker::end_frame() {
  // A record last seen in frame 10 is dropped at the end of frame 13.
  std::erase_if(motions_, [&](const auto& kv) { return kv.second.last_seen + 2 < frame_; });
  ++frame_;
}

}  // namespace rr::app

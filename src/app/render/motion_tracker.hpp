// Follows how scene objects move between frames: speed along their heading, yaw rate, and a wheel
// angle that rolls with the distance covered. The renderer turns and steers wheels with it and
// the mixer pitches the engine hum; neither needs to know the vehicle package.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/engine/handles.hpp"
#include "platform/engine/math.hpp"

namespace rr::app {

struct Motion {
  Vec3 position;
  float yaw = 0;          // degrees
  float speed = 0;        // metres per second along the heading (negative backwards)
  float steer = 0;        // degrees, smoothed, positive to the right
  float wheel_angle = 0;  // radians rolled by a wheel of radius 1 m
  uint64_t last_seen = 0;
};

class MotionTracker {
 public:
  // Records where the object is this frame; `dt` is the scaled frame time (0 while paused).
  const Motion& observe(ObjectId id, const Vec3& position, const Quat& rotation, float dt);
  // Forgets objects not observed since `frame` (removed or hidden).
  void end_frame();

 private:
  static uint64_t key(ObjectId id) { return object_key(id); }
  std::unordered_map<uint64_t, Motion> motions_;
  uint64_t frame_ = 1;
};

}  // namespace rr::app

// Visual effects as scene objects that remove themselves: an explosion flash that grows and
// fades, and a smoke trail that follows its source and lingers after it is gone.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"

namespace rr {

class ExplosionEffect : public ComponentOf<ExplosionEffect> {
 public:
  static constexpr const char* kTypeName = "ExplosionEffect";
  static void describe(TypeBuilder<ExplosionEffect>& t);

  float lifetime = 1.5f;
  float max_radius = 4;
  std::string sound;  // played on the object's AudioSource when there is one

  // 0..1 through its life, and the flash radius for a renderer.
  float progress() const;
  float radius() const { return max_radius * progress(); }

  void start() override;
  void update() override;

 private:
  float age_ = 0;
};

class SmokeTrail : public ComponentOf<SmokeTrail> {
 public:
  static constexpr const char* kTypeName = "SmokeTrail";
  static void describe(TypeBuilder<SmokeTrail>& t);

  ObjectRef source;     // followed while it lives
  float linger = 1.0f;  // seconds the trail stays after its source is gone
  float sample_interval = 0.05f;
  int32_t max_points = 24;

  const std::vector<Vec3>& points() const { return points_; }

  void update() override;

 private:
  std::vector<Vec3> points_;
  float since_sample_ = 0;
  float orphaned_ = -1;  // seconds since the source went away, -1 while it lives
};

}  // namespace rr

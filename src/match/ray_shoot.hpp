// A one-shot hitscan shot: when its shot object starts it casts a ray along its forward direction,
// places the explosion at the end point, damages the hit object when it carries the first target
// tag, draws its trail and removes itself after its lifetime.
#pragma once

#include <cstdint>

#include "platform/engine/template.hpp"
#include "platform/engine/ui.hpp"
#include "platform/weapons/damage_base.hpp"

namespace rr {

class RayShoot : public ComponentOf<RayShoot, DamageBase> {
 public:
  static constexpr const char* kTypeName = "RayShoot";
  static void describe(TypeBuilder<RayShoot>& t);

  int32_t Range = 10000;
  Vec3 AimPoint;
  Template Explosion;
  float LifeTime = 1;
  Ref<LineRenderer> Trail;

  void start() override;
};

}  // namespace rr

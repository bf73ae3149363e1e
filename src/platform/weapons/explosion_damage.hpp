// An explosion's damage: once, when it starts, every object within `radius` whose tag is not
// ignored takes `Damage` and is pushed away from the centre.
#pragma once

#include "platform/weapons/damage_base.hpp"

namespace rr {

class Engine;
struct Vec3;

class ExplosionDamage : public ComponentOf<ExplosionDamage, DamageBase> {
 public:
  static constexpr const char* kTypeName = "ExplosionDamage";
  static void describe(TypeBuilder<ExplosionDamage>& t);

  float radius = 6;
  float force = 12;  // velocity change at the centre, fading to 0 at the radius

  void start() override;

  // Damages and pushes everything in the sphere, sparing `damage.owner` and ignored tags;
  // returns the number of objects hit.
  static int detonate(Engine& engine, const DamageBase& damage, const Vec3& center, float radius,
                      float force);

 private:
  bool detonated_ = false;
};

}  // namespace rr

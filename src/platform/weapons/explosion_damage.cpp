#include "platform/weapons/explosion_damage.hpp"

namespace rr {

void ExplosionDamage::describe(TypeBuilder<ExplosionDamage>& t) {
  t.field("radius", &ExplosionDamage::radius);
}
void ExplosionDamage::start() {}
int ExplosionDamage::detonate(Engine&, const DamageBase&, const Vec3&, float, float) {
  return 0;
}

}  // namespace rr

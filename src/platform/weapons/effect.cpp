#include "platform/weapons/effect.hpp"

namespace rr {

void ExplosionEffect::describe(TypeBuilder<ExplosionEffect>& t) {
  t.field("lifetime", &ExplosionEffect::lifetime);
}
float ExplosionEffect::progress() const {
  return 0;
}
void ExplosionEffect::start() {}
void ExplosionEffect::update() {}
void SmokeTrail::describe(TypeBuilder<SmokeTrail>& t) {
  t.field("linger", &SmokeTrail::linger);
}
void SmokeTrail::update() {}

}  // namespace rr

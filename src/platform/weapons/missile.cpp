#include "platform/weapons/missile.hpp"

namespace rr {

void Missile::describe(TypeBuilder<Missile>& t) {
  t.field("speed", &Missile::speed);
}
void Missile::start() {}
void Missile::on_enable() {}
void Missile::on_disable() {}
void Missile::fixed_step(float) {}
void Missile::finish(const Vec3&, ObjectRef) {}

}  // namespace rr

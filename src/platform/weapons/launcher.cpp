#include "platform/weapons/launcher.hpp"

namespace rr {

void Launcher::describe(TypeBuilder<Launcher>& t) {
  t.field("ammo", &Launcher::ammo);
}
bool Launcher::shoot() {
  return false;
}
void Launcher::update() {}
void Launcher::fire_projectile() {}
ObjectRef Launcher::button() const {
  return fire_button;
}

}  // namespace rr

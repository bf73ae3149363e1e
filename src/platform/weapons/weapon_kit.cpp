#include "platform/weapons/weapon_kit.hpp"

namespace rr {

Template make_missile_template(const MissileSpec& spec) {
  return Template(spec.name, {});
}
Template make_explosion_template(float, float, std::vector<std::string>) {
  return Template("Explosion", {});
}

}  // namespace rr

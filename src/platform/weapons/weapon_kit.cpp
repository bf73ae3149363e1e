/*
 * Builds templates whose setup functions add and configure components on a new object's root. The
 * missile template carries two others, for its trail and its end effect, which the missile creates
 * during its life. Settings are captured by value, because the setup runs after the building
 * function has returned.
 */
#include "platform/weapons/weapon_kit.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/weapons/effect.hpp"
#include "platform/weapons/explosion_damage.hpp"
#include "platform/weapons/missile.hpp"

namespace rr {

namespace {

Template smoke_trail_template() {
  return Template("SmokeTrail", [](GameObject& root) { root.add_component<SmokeTrail>(); });
}

}  // namespace

Template make_explosion_template(float damage, float radius, std::vector<std::string> ignore_tags) {
  return Template("Explosion", [damage, radius, ignore_tags](GameObject& root) {
    auto& effect = root.add_component<ExplosionEffect>();
    effect.max_radius = radius;
    // Without damage the object is only a flash. The push strength is not set here, so the
    // component's default of 12 applies.
    if (damage > 0) {
      auto& d = root.add_component<ExplosionDamage>();
      d.Damage = damage;
      d.radius = radius;
      d.IgnoreTag = ignore_tags;
    }
  });
}

Template make_missile_template(const MissileSpec& spec) {
  // Zero damage keeps the effect purely visual, since an explosive missile deals its blast itself
  // and would otherwise hit twice. A plain missile gets a small flash of radius 1.5.
  Template effect = make_explosion_template(0, spec.explosive ? spec.explosion_radius : 1.5f);
  Template trail = smoke_trail_template();
  return Template(spec.name, [spec, effect, trail](GameObject& root) {
    root.tag = spec.tag;
    auto& m = root.add_component<Missile>();
    m.Damage = spec.damage;
    m.speed = spec.speed;
    m.lifetime = spec.lifetime;
    m.explosive = spec.explosive;
    m.explosion_radius = spec.explosion_radius;
    m.explosion_force = spec.explosion_force;
    m.IgnoreTag = spec.ignore_tags;
    m.explosion_effect = effect;
    m.trail = trail;
  });
}

}  // namespace rr

/*
 * Does the whole shot in start(): the ray fixes AimPoint, and the explosion, the direct damage and
 * the trail then follow from that result. The owner, damage and target tags come from DamageBase,
 * so they must be set before start() runs.
 */
#include "match/ray_shoot.hpp"

#include "platform/engine/engine.hpp"
#include "platform/physics/physics_world.hpp"

namespace rr {

void RayShoot::describe(TypeBuilder<RayShoot>& t) {
  t.field("Range", &RayShoot::Range).field("LifeTime", &RayShoot::LifeTime);
}

void RayShoot::start() {
  GameObject& self = game_object();
  const Vec3 origin = self.position();
  const Vec3 forward = self.forward();
  const auto range = static_cast<float>(Range);
  QueryFilter filter;
  // Keeps the ray from stopping at the shooter's own object.
  filter.ignore = owner;
  auto hit = PhysicsWorld::of(engine()).raycast(origin, forward, range, filter);
  ObjectRef explosion;
  if (hit) {
    AimPoint = hit->point;
    if (Explosion) explosion = engine().instantiate(Explosion, AimPoint, self.rotation());
    GameObject* target = hit->object.get();
    // Only the first tag counts for a direct hit, while the explosion below receives the whole
    // list.
    if (target && !TargetTag.empty() && target->tag == TargetTag.front()) deliver(*target, Damage);
  } else {
    AimPoint = origin + forward * range;
    if (Explosion) explosion = engine().instantiate(Explosion, AimPoint, self.rotation());
  }
  if (explosion)
    if (auto* damage = explosion->get_component<DamageBase>()) damage->TargetTag = TargetTag;
  if (auto* trail = Trail.get()) {
    trail->points.resize(2);
    trail->points[0] = origin;
    trail->points[1] = AimPoint;
  }
  engine().destroy(object_ref(), LifeTime);
}

}  // namespace rr

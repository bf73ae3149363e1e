/*
 * Deals a blast's damage and push to what a sphere query finds around a centre. start() runs it
 * once for a placed explosion, while the static detonate() lets other damage sources set off the
 * same blast with their own amount, owner and ignored tags.
 */
#include "platform/weapons/explosion_damage.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"

namespace rr {

void ExplosionDamage::describe(TypeBuilder<ExplosionDamage>& t) {
  t.field("radius", &ExplosionDamage::radius).field("force", &ExplosionDamage::force);
}

void ExplosionDamage::start() {
  if (detonated_) return;
  detonated_ = true;
  detonate(engine(), *this, game_object().position(), radius, force);
}

int ExplosionDamage::detonate(Engine& engine, const DamageBase& damage, const Vec3& center,
                              float radius, float force) {
  int hit = 0;
  // Gather first: a damage step may remove what it hits.
  std::vector<ObjectRef> inside = PhysicsWorld::of(engine).overlap_sphere(center, radius);
  for (ObjectRef ref : inside) {
    GameObject* g = ref.get();
    // Checked per object inside the loop, since an earlier delivery may have removed this one.
    if (!g || g->pending_removal() || ref == damage.owner || damage.ignores(g->tag)) continue;
    // Pushed before the damage, which may remove the object and its body.
    if (auto* body = g->get_component<RigidBody>())
      body->add_explosion_force(force, center, radius, ForceMode::VelocityChange);
    damage.deliver(*g, damage.Damage, DamageKind::Blast);
    ++hit;
  }
  return hit;
}

}  // namespace rr

#include "platform/weapons/damage_base.hpp"

#include <algorithm>

#include "platform/engine/game_object.hpp"

namespace rr {

namespace {
const DamageDelivery* g_delivery = nullptr;
}  // namespace

const DamageDelivery* current_damage_delivery() {
  return g_delivery;
}

void DamageBase::describe(TypeBuilder<DamageBase>& t) {
  t.field("Damage", &DamageBase::Damage)
      .field("TargetTag", &DamageBase::TargetTag)
      .field("IgnoreTag", &DamageBase::IgnoreTag)
      .field("owner", &DamageBase::owner);
}

bool DamageBase::ignores(std::string_view tag) const {
  return std::find(IgnoreTag.begin(), IgnoreTag.end(), tag) != IgnoreTag.end();
}

void DamageBase::deliver(GameObject& target, float amount, DamageKind kind) const {
  // A delivery inside another (a blast set off by a hit) restores the outer one after it.
  const DamageDelivery here{owner, kind};
  const DamageDelivery* outer = g_delivery;
  g_delivery = &here;
  target.send_message(kApplyDamageOperation, Value{amount});
  g_delivery = outer;
}

}  // namespace rr

/*
 * Matches tags against the ignore list and sends damage to an object as a named message.
 */
#include "platform/weapons/damage_base.hpp"

#include <algorithm>

#include "platform/engine/game_object.hpp"

namespace rr {

void DamageBase::describe(TypeBuilder<DamageBase>& t) {
  t.field("Damage", &DamageBase::Damage)
      .field("TargetTag", &DamageBase::TargetTag)
      .field("IgnoreTag", &DamageBase::IgnoreTag)
      .field("owner", &DamageBase::owner);
}

bool DamageBase::ignores(std::string_view tag) const {
  return std::find(IgnoreTag.begin(), IgnoreTag.end(), tag) != IgnoreTag.end();
}

// Sends `amount` rather than the Damage field, so a caller can pass a scaled value.
void DamageBase::deliver(GameObject& target, float amount) const {
  target.send_message(kApplyDamageOperation, Value{amount});
}

}  // namespace rr

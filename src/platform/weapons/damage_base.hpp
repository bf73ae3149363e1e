// The base of everything that deals damage (projectiles, explosions, hitscan shots): the amount
// and the tags it is meant for or must spare. Damage reaches a hit object through its public
// operation named kApplyDamageOperation, sent to every component of that object; an object
// without one takes nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.hpp"

namespace rr {

class GameObject;

inline constexpr const char* kApplyDamageOperation = "ApplyDamagPlayer";

// How damage reached its target: a projectile's or shot's own hit, or a blast's sphere.
enum class DamageKind { Direct, Blast };

// The damage being delivered right now, readable by the receiving operation while it runs (the
// operation itself takes only the amount). Main thread only.
struct DamageDelivery {
  ObjectRef by;  // the damage's owner: who fired it
  DamageKind kind = DamageKind::Direct;
};
// Null outside a delivery.
const DamageDelivery* current_damage_delivery();

class DamageBase : public ComponentOf<DamageBase> {
 public:
  static constexpr const char* kTypeName = "DamageBase";
  static void describe(TypeBuilder<DamageBase>& t);

  float Damage = 10;
  std::vector<std::string> TargetTag;
  // Tags that this damage passes over (its shooter's own side).
  std::vector<std::string> IgnoreTag;
  // The object that fired it; never hit by it.
  ObjectRef owner;

  bool ignores(std::string_view tag) const;
  // Sends the damage amount to `target` by operation name, as current_damage_delivery() while it
  // runs.
  void deliver(GameObject& target, float amount, DamageKind kind = DamageKind::Direct) const;
};

}  // namespace rr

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
  // Sends the damage amount to `target` by operation name.
  void deliver(GameObject& target, float amount) const;
};

}  // namespace rr

/*
 * Turns one collision report into at most one hit on the other car, with the reporting car's own
 * speed as damage and that car named as author.
 */
#include "match/ramming_rules.hpp"

#include "match/health_player.hpp"
#include "platform/engine/game_object.hpp"
#include "progress/object_tags.hpp"

namespace rr {

void apply_ramming_rules(const CarCollision& c) {
  GameObject* other = c.other.get();
  if (!other) return;
  if (c.other_tag == kRivalTag) {
    // relative_speed may equal the limit but own_speed must exceed it.
    if (c.contact_count > 0 && c.relative_speed >= c.min_collision_force && c.damage_enabled &&
        c.other_layer_in_damage_filter() && c.own_speed > c.min_collision_force) {
      if (auto* health = other->get_component<HealthPlayer>())
        health->take_hit(c.own_speed, HitKind::Ram, c.car_object);
    }
  } else if (c.other_tag == kPlayerTag && c.ai_driven && c.own_speed > kAiRamSpeed) {
    if (auto* health = other->get_component<HealthPlayer>())
      health->take_hit(c.own_speed, HitKind::Ram, c.car_object);
  }
}

}  // namespace rr

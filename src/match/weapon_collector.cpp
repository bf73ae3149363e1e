/*
 * Handles a touch on the pickup. The sound plays for any toucher, then an object with the player
 * tag gets its weapon reload, a pickup event is posted, and the pickup moves to a randomly chosen
 * place.
 */
#include "match/weapon_collector.hpp"

#include "events/match_events.hpp"
#include "match/weapon_handdler.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "progress/object_tags.hpp"

namespace rr {

namespace {}

void WeaponCollector::describe(TypeBuilder<WeaponCollector>& t) {
  t.field("SpawnPointWeapon", &WeaponCollector::SpawnPointWeapon)
      .field("FireButton", &WeaponCollector::FireButton)
      .field("source", &WeaponCollector::source)
      .field("spawncounter", &WeaponCollector::spawncounter);
}

void WeaponCollector::on_trigger_enter(ObjectRef other) {
  if (AudioSource* sound = source.get()) sound->play();
  GameObject* car = other.get();
  if (!car || car->tag != kPlayerTag) return;
  const bool has_places = !SpawnPointWeapon.empty();
  if (has_places)
    spawncounter = engine().random().range(0, static_cast<int32_t>(SpawnPointWeapon.size()));
  WeaponHanddler::reload_current_weapon(engine());
  // Posted before the move below, so the event carries the position where the pickup was taken.
  MatchEvents::of(engine()).next().pickups.push_back(
      {PickupKind::Weapon, car->ref(), game_object().position(), 0, true});
  if (!has_places) {
    Log::info("WeaponCollector: no SpawnPointWeapon; the pickup stays where it is");
    return;
  }
  // A place that no longer resolves leaves the pickup where it is until the next touch draws
  // again.
  if (GameObject* place = SpawnPointWeapon[static_cast<size_t>(spawncounter)].get())
    game_object().set_position_and_rotation(place->position(), place->rotation());
}

}  // namespace rr

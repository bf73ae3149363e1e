// Car health, one on every car (the player's, tag "Player", and each AI car, tag "Rival"). All
// damage arrives through ApplyDamagPlayer; at zero an AI car is counted once as destroyed and the
// mission is tested, the player's car schedules the level-failed panel, and the car is removed at
// the end of the frame and replaced by its wreck. Light and heavy fire show the damage.
#pragma once

#include <cstdint>

#include "events/match_events.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/template.hpp"
#include "platform/engine/ui.hpp"

namespace rr {

class HealthPlayer : public ComponentOf<HealthPlayer> {
 public:
  static constexpr const char* kTypeName = "HealthPlayer";
  static void describe(TypeBuilder<HealthPlayer>& t);

  // The most recently created health component.
  static inline Ref<HealthPlayer> Instance;

  int32_t StartingHealth = 100;
  int32_t CurrentHealth = 100;
  Ref<Image> PlayerHealthBar;
  Ref<Text> speed;
  bool dead = false;
  ObjectRef smallFire;
  ObjectRef largeFire;
  Template destroyedCar;
  bool IsDestroyed = true;
  bool isToDestroy = false;
  bool smallFireFlag = false;

  // Damage by name (weapons, scripts): a weapon's delivery names its kind and author.
  void ApplyDamagPlayer(float damage);
  // Damage whose kind and author the caller knows (rams, the train); told as a hit, and a
  // wreck when it takes the last of the car's health.
  void take_hit(float damage, HitKind kind, ObjectRef by);
  void AddHealth(int32_t Health);
  // The same; returns the health actually gained (none for a full car).
  int32_t add_health(int32_t health);

  void awake() override;
  void on_enable() override;
  void on_destroy() override;

 private:
  void show_health();
  void tell_hit(int32_t before, HitKind kind, ObjectRef by);
};

}  // namespace rr

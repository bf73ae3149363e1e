/*
 * Keeps one car's health, for player and rivals alike, and tells them apart by the object's tag.
 * Damage enters through ApplyDamagPlayer(), which names its kind and source and passes it to
 * take_hit(); that lowers the health, records the hit, and then either wrecks the car or updates
 * its fire. A wreck is reported to the match manager before the object is destroyed, and
 * on_destroy() then puts the destroyedCar template in its place.
 */
#include "match/health_player.hpp"

#include <algorithm>
#include <string>

#include "match/custom_game_manager.hpp"
#include "match/game_manager_687.hpp"
#include "match/match_display.hpp"
#include "platform/common/saturating.hpp"
#include "platform/engine/engine.hpp"
#include "platform/weapons/damage_base.hpp"
#include "progress/object_tags.hpp"

namespace rr {

namespace {
// Fire bands: light fire from 29 down to 16 (once), heavy fire at 9 or less replacing a light one.
constexpr int32_t kNoFireFloor = 16;
// Health from 10 to 15 falls in neither band: a light fire already burning stays, and none is
// started.
constexpr int32_t kSmallFireTop = 29;
constexpr int32_t kLargeFireTop = 9;
}  // namespace

void HealthPlayer::describe(TypeBuilder<HealthPlayer>& t) {
  t.op("ApplyDamagPlayer", &HealthPlayer::ApplyDamagPlayer)
      .op("AddHealth", &HealthPlayer::AddHealth);
  t.field("StartingHealth", &HealthPlayer::StartingHealth)
      .field("CurrentHealth", &HealthPlayer::CurrentHealth)
      .field("PlayerHealthBar", &HealthPlayer::PlayerHealthBar)
      .field("smallFire", &HealthPlayer::smallFire)
      .field("largeFire", &HealthPlayer::largeFire)
      .field("IsDestroyed", &HealthPlayer::IsDestroyed)
      .field("isToDestroy", &HealthPlayer::isToDestroy)
      .field("smallFireFlag", &HealthPlayer::smallFireFlag);
}

void HealthPlayer::awake() {
  Instance = ref<HealthPlayer>();
}

void HealthPlayer::on_enable() {
  // True here means that the wreck is still to be counted; take_hit() sets it to false once a
  // rival has been dealt with.
  IsDestroyed = true;
  CurrentHealth = StartingHealth;
  // A bar that is already set is kept; the display's own only fills an empty slot.
  if (!PlayerHealthBar) {
    if (auto* display = MatchDisplay::current.get()) PlayerHealthBar = display->health_bar();
  }
}

void HealthPlayer::show_health() {
  auto* bar = PlayerHealthBar.get();
  if (!bar) return;
  // A car configured with no health has an empty bar rather than a division by zero.
  bar->fill_amount = StartingHealth > 0
                         ? static_cast<float>(CurrentHealth) / static_cast<float>(StartingHealth)
                         : 0.0f;
}

// Without a current delivery there is no source to name, so the hit goes down as Other with an
// empty reference.
void HealthPlayer::ApplyDamagPlayer(float damage) {
  if (const DamageDelivery* d = current_damage_delivery())
    take_hit(damage, d->kind == DamageKind::Blast ? HitKind::Explosion : HitKind::Weapon, d->by);
  else
    take_hit(damage, HitKind::Other, {});
}

void HealthPlayer::take_hit(float damage, HitKind kind, ObjectRef by) {
  const int32_t before = CurrentHealth;
  // The fraction of the damage is dropped first, so 7.9 takes 7 and 0.5 takes nothing. Subtracting
  // in 64 bits and clamping keeps a huge value from wrapping round.
  CurrentHealth = clamp_to_int32(static_cast<int64_t>(CurrentHealth) - truncate_to_int32(damage));
  // Told before the match manager hears of a wreck, so the hit and wreck records are in place
  // before any result that follows from them.
  tell_hit(before, kind, by);
  if (CurrentHealth <= 0) {
    const std::string& tag = game_object().tag;
    // IsDestroyed lets a rival count once, even if it is hit again before it is gone.
    if (tag == kRivalTag && IsDestroyed) {
      // Once the result is on screen, a wreck (under a break's cover) counts for no match.
      const MatchOutcome* outcome = GameManager_687::current_outcome();
      if (!outcome || outcome->counting()) {
        CustomGameManager& counters = CustomGameManager::Instance();
        // Raised before checkMission(), which compares this counter with the mission's target.
        counters.destroyedCars = saturating_add(counters.destroyedCars, 1);
        if (auto* manager = GameManager_687::instance.get()) manager->checkMission();
        if (auto* display = MatchDisplay::current.get())
          display->show_destroyed_cars(counters.destroyedCars);
      }
      IsDestroyed = false;
    } else if (tag == kPlayerTag) {
      if (auto* manager = GameManager_687::instance.get()) manager->EnableFailedDialog();
    }
    CurrentHealth = 0;
    // Must be set before destroy(): on_destroy() leaves a wreck only for a car marked here, so one
    // removed for another reason leaves none.
    isToDestroy = true;
    engine().destroy(object_ref());
  } else if (CurrentHealth >= kNoFireFloor) {
    if (CurrentHealth <= kSmallFireTop && !smallFireFlag) {
      // A car at 35 hit for 10 drops to 25 and lights up here; the flag keeps later hits in the
      // band from doing it again.
      smallFireFlag = true;
      if (smallFire) smallFire->set_active(true);
    }
  } else if (CurrentHealth <= kLargeFireTop && smallFireFlag) {
    if (smallFire) smallFire->set_active(false);
    if (largeFire) largeFire->set_active(true);
    smallFireFlag = false;
  }
  show_health();
}

void HealthPlayer::AddHealth(int32_t Health) {
  add_health(Health);
}

int32_t HealthPlayer::add_health(int32_t health) {
  const int32_t before = CurrentHealth;
  // Capped at StartingHealth: at 90 of 100, adding 25 gives 100, and the caller is told 10, the
  // health really gained.
  CurrentHealth = std::min(saturating_add(CurrentHealth, health), StartingHealth);
  show_health();
  return std::max(0, CurrentHealth - before);
}

void HealthPlayer::tell_hit(int32_t before, HitKind kind, ObjectRef by) {
  // What the car lost, from what it had: a car at 5 hit for 30 lost 5.
  const int32_t lost = std::max(0, before) - std::max(0, CurrentHealth);
  // A hit that took nothing, such as one on a car already at 0, leaves no record.
  if (lost <= 0) return;
  GameObject& car = game_object();
  const bool player = car.tag == kPlayerTag;
  MatchFrameRecords& next = MatchEvents::of(engine()).next();
  next.hits.push_back({car.ref(), by, lost, car.position(), kind, player});
  // Only the step from above 0 to 0 or less is a wreck, so further hits on the same car add no
  // second one.
  if (before > 0 && CurrentHealth <= 0)
    next.wrecks.push_back({car.ref(), by, car.position(), player});
}

void HealthPlayer::on_destroy() {
  if (!isToDestroy) return;
  isToDestroy = false;
  if (destroyedCar)
    engine().instantiate(destroyedCar, game_object().position(), game_object().rotation());
}

}  // namespace rr

#include "match/health_player.hpp"

#include <algorithm>
#include <string>

#include "progress/object_tags.hpp"
#include "match/custom_game_manager.hpp"
#include "match/game_manager_687.hpp"
#include "match/match_display.hpp"
#include "platform/common/saturating.hpp"
#include "platform/engine/engine.hpp"

namespace rr {

namespace {
// Fire bands: light fire from 29 down to 16 (once), heavy fire at 9 or less replacing a light one.
constexpr int32_t kNoFireFloor = 16;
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
  IsDestroyed = true;
  CurrentHealth = StartingHealth;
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

void HealthPlayer::ApplyDamagPlayer(float damage) {
  CurrentHealth = clamp_to_int32(static_cast<int64_t>(CurrentHealth) - truncate_to_int32(damage));
  if (CurrentHealth <= 0) {
    const std::string& tag = game_object().tag;
    if (tag == kRivalTag && IsDestroyed) {
      // Once the result is on screen, a wreck (under a break's cover) counts for no match.
      const MatchOutcome* outcome = GameManager_687::current_outcome();
      if (!outcome || outcome->counting()) {
        CustomGameManager& counters = CustomGameManager::Instance();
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
    isToDestroy = true;
    engine().destroy(object_ref());
  } else if (CurrentHealth >= kNoFireFloor) {
    if (CurrentHealth <= kSmallFireTop && !smallFireFlag) {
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
  CurrentHealth = std::min(saturating_add(CurrentHealth, Health), StartingHealth);
  show_health();
}

void HealthPlayer::on_destroy() {
  if (!isToDestroy) return;
  isToDestroy = false;
  if (destroyedCar)
    engine().instantiate(destroyedCar, game_object().position(), game_object().rotation());
}

}  // namespace rr

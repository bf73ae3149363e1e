/*
 * Tracks one enemy's health in whole numbers and mirrors each hit on a slider and a text, both
 * optional. The slider adds up damage while CurrentHealth counts down, so start() sets its maximum
 * to StartingHealth.
 */
#include "match/enemy_health.hpp"

#include <algorithm>
#include <string>

#include "platform/common/saturating.hpp"
#include "platform/engine/log.hpp"

namespace rr {

namespace {
constexpr const char* kDamageLine = "EnemyDamage :";
constexpr const char* kDamageText = "Damage :";
}  // namespace

void EnemyHealth::describe(TypeBuilder<EnemyHealth>& t) {
  t.op("ApplyDamageEnemy", &EnemyHealth::ApplyDamageEnemy);
  t.field("StartingHealth", &EnemyHealth::StartingHealth)
      .field("CurrentHealth", &EnemyHealth::CurrentHealth)
      .field("EnemyHealthBar", &EnemyHealth::EnemyHealthBar)
      .field("Speed", &EnemyHealth::Speed);
}

void EnemyHealth::awake() {
  Instance = ref<EnemyHealth>();
}

void EnemyHealth::start() {
  CurrentHealth = StartingHealth;
  if (auto* bar = EnemyHealthBar.get()) bar->max_value = static_cast<float>(StartingHealth);
}

void EnemyHealth::ApplyDamageEnemy(float damage) {
  const int32_t whole = truncate_to_int32(damage);
  // Damage was cut to a whole number first, so 12.9 takes 12 and 0.9 takes nothing. Subtracting in
  // 64 bits avoids overflow before the clamp, and health stops at 0.
  CurrentHealth = std::max(clamp_to_int32(static_cast<int64_t>(CurrentHealth) - whole), 0);
  Log::info(kDamageLine + std::to_string(whole));
  if (auto* bar = EnemyHealthBar.get()) bar->set_value(bar->value() + static_cast<float>(whole));
  if (auto* label = Speed.get()) label->text = kDamageText + std::to_string(whole);
}

}  // namespace rr

// A stand-alone health meter for a single enemy: a slider that fills as damage accumulates and a
// text that shows the last hit.
#pragma once

#include <cstdint>

#include "platform/engine/component.hpp"
#include "platform/engine/ui.hpp"

namespace rr {

class EnemyHealth : public ComponentOf<EnemyHealth> {
 public:
  static constexpr const char* kTypeName = "EnemyHealth";
  static void describe(TypeBuilder<EnemyHealth>& t);

  static inline Ref<EnemyHealth> Instance;

  int32_t StartingHealth = 100;
  int32_t CurrentHealth = 100;
  Ref<Slider> EnemyHealthBar;
  Ref<Text> Speed;

  void ApplyDamageEnemy(float damage);

  void awake() override;
  void start() override;
};

}  // namespace rr

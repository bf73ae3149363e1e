/*
 * Checks how an enemy's damage reaches its health, slider, label and log, with fractions dropped
 * from every hit.
 */
#include "match/enemy_health.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"

namespace rr {
namespace {

TEST(EnemyHealth, SliderFillsWithTruncatedDamageAndHealthStopsAtZero) {
  Engine engine;
  ObjectRef o = engine.create_object("Enemy");
  auto& enemy = o->add_component<EnemyHealth>();
  enemy.StartingHealth = 30;
  ObjectRef bar = engine.create_object("Bar");
  auto& slider = bar->add_component<Slider>();
  slider.set_value_silently(0);
  enemy.EnemyHealthBar = slider.ref<Slider>();
  ObjectRef label = engine.create_object("Speed");
  enemy.Speed = label->add_component<Text>().ref<Text>();
  engine.flush_creation();
  // The slider's maximum is read only after creation and one frame, when it has taken over
  // StartingHealth.
  engine.frame(1.0f / 60);
  EXPECT_EQ(slider.max_value, 30.0f);

  LogCapture log;
  enemy.ApplyDamageEnemy(12.8f);
  // The hits count as 12 and 25: health goes 30, 18, then 0 instead of -7.
  enemy.ApplyDamageEnemy(25.5f);
  EXPECT_EQ(enemy.CurrentHealth, 0);
  EXPECT_EQ(slider.value(), 30.0f) << "12 + 25 stops at the slider's maximum";
  EXPECT_EQ(enemy.Speed->text, "Damage :25");
  std::vector<std::string> lines{"EnemyDamage :12", "EnemyDamage :25"};
  EXPECT_EQ(log.lines(), lines);
}

}  // namespace
}  // namespace rr

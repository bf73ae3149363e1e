/*
 * Covers a weapon pickup that plays a sound for the car touching it and, for the player only,
 * reloads the first launcher, enables the fire button and moves to a randomly chosen place. The
 * fixture builds a match with an armed player, and the tests then call the trigger handler
 * directly with a tagged object.
 */
#include "match/weapon_collector.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/pickup_fixture.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"

namespace rr {
namespace {

class WeaponCollectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    match = std::make_unique<testing::MatchScene>(testing::build_match(engine));
    // Two launchers are needed to show that only the first one reloads.
    weapons = testing::arm_player(engine, *match, 2);
    // Switched off beforehand so that the pickup enabling it can be seen.
    weapons.fire_button->interactable = false;
    ObjectRef o = engine.create_object("WeaponPickup");
    // The start is none of the three places at (0, 1, 3), (10, 1, 3) and (20, 1, 3), so a move
    // can't go unnoticed.
    o->set_position({-5, 1, -5});
    auto& c = o->add_component<WeaponCollector>();
    c.source = o->add_component<AudioSource>().ref<AudioSource>();
    for (int i = 0; i < 3; ++i) {
      ObjectRef place = engine.create_object("WeaponPlace" + std::to_string(i));
      place->set_position({10.0f * i, 1, 3});
      place->set_euler_angles({0, 30.0f * i, 0});
      c.SpawnPointWeapon.push_back(place);
    }
    engine.flush_creation();
    collector = c.ref<WeaponCollector>();
  }
  void touch(const std::string& tag) {
    ObjectRef car = engine.create_object(tag);
    car->tag = tag;
    engine.run_step([&] { collector->on_trigger_enter(car); });
  }

  Engine engine;
  // Held by pointer because the scene can only be built in SetUp. It is declared after the engine
  // and is therefore destroyed before it.
  std::unique_ptr<testing::MatchScene> match;
  testing::PlayerWeapons weapons;
  Ref<WeaponCollector> collector;
};

TEST_F(WeaponCollectorTest, ARivalOnlyMakesItSound) {
  touch("Rival");
  EXPECT_EQ(collector->source->plays(), 1);
  EXPECT_EQ(collector->game_object().position(), (Vec3{-5, 1, -5}));
  EXPECT_FALSE(weapons.launcher(0).reloading);
  EXPECT_FALSE(weapons.fire_button->interactable);
}

TEST_F(WeaponCollectorTest, ThePlayerReloadsAndSendsItToTheChosenPlace) {
  for (int i = 0; i < 6; ++i) {
    // Both effects are undone before every touch, so each of the six has to produce them again.
    weapons.launcher(0).reloading = false;
    weapons.fire_button->interactable = false;
    touch("Player");
    ASSERT_GE(collector->spawncounter, 0);
    ASSERT_LT(collector->spawncounter, 3);
    // The same place may be drawn twice in a row, so the position is compared with the place the
    // collector reports and not with where it was before.
    GameObject& place = *collector->SpawnPointWeapon[collector->spawncounter];
    GameObject& pickup = collector->game_object();
    EXPECT_EQ(pickup.position(), place.position());
    EXPECT_LT(angle_between(pickup.rotation(), place.rotation()), 1e-3f);
    EXPECT_TRUE(pickup.active_self());
    EXPECT_TRUE(weapons.launcher(0).reloading);
    EXPECT_FALSE(weapons.launcher(1).reloading);
    EXPECT_TRUE(weapons.fire_button->interactable);
  }
  EXPECT_EQ(collector->source->plays(), 6);
}

TEST_F(WeaponCollectorTest, WithoutPlacesItReloadsAndStays) {
  collector->SpawnPointWeapon.clear();
  LogCapture log;
  touch("Player");
  EXPECT_TRUE(weapons.launcher(0).reloading);
  EXPECT_EQ(collector->game_object().position(), (Vec3{-5, 1, -5}));
  EXPECT_TRUE(log.contains("WeaponCollector: no SpawnPointWeapon; the pickup stays where it is"));
}

}  // namespace
}  // namespace rr

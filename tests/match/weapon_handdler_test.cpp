/*
 * Covers the weapon buttons: switching between launchers, firing, greying the fire button when
 * ammunition runs out, and reloading from a missile pickup. A test first arms the player with as
 * many launchers as it needs, then runs a frame before firing. From there timing is counted in
 * frames of a sixtieth of a second, because fire intervals, reloads and the button's state depend
 * on engine time and frame updates.
 */
#include "match/weapon_handdler.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "match/pickup_fixture.hpp"
#include "match/power_up_animation.hpp"
#include "platform/engine/engine.hpp"

namespace rr {
namespace {

using testing::kFrame;

class WeaponHanddlerTest : public ::testing::Test {
 protected:
  // Called by each test instead of SetUp, since the number of launchers differs. The scene must
  // exist before the player is armed, and the handler is added last.
  void arm(int launchers) {
    match = std::make_unique<testing::MatchScene>(testing::build_match(engine));
    weapons = testing::arm_player(engine, *match, launchers);
    handler =
        engine.create_object("Weapons")->add_component<WeaponHanddler>().ref<WeaponHanddler>();
    engine.flush_creation();
  }
  Launcher& first() { return weapons.launcher(0); }
  bool fire_enabled() { return weapons.fire_button->interactable; }
  // The player drives through a missile pickup.
  void take_missile() {
    ObjectRef pickup = engine.create_object("MissilePickup");
    ObjectRef visible = engine.create_object("Missile", pickup);
    visible->tag = "Missile";
    auto& anim = visible->add_component<PowerUpAnimation>();
    ObjectRef player = engine.create_object("Player");
    player->tag = "Player";
    engine.flush_creation();
    // The trigger is raised by hand, so no colliders or physics steps are needed. The tags on the
    // two objects identify the missile and the player.
    engine.run_step([&] { anim.on_trigger_enter(player); });
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }

  Engine engine;
  std::unique_ptr<testing::MatchScene> match;
  testing::PlayerWeapons weapons;
  Ref<WeaponHanddler> handler;
};

TEST_F(WeaponHanddlerTest, SwitchCyclesThroughTheLaunchers) {
  arm(3);
  std::vector<int32_t> seen;
  for (int i = 0; i < 4; ++i) {
    handler->WeaponSwitch();
    seen.push_back(weapons.controller->current_weapon);
  }
  // With three launchers the index wraps from 2 to 0, so the fourth switch is back at 1.
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 0, 1}));
}

TEST_F(WeaponHanddlerTest, SwitchWithNoLaunchersStaysOnTheFirst) {
  arm(0);
  handler->WeaponSwitch();
  EXPECT_EQ(weapons.controller->current_weapon, 0);
}

TEST_F(WeaponHanddlerTest, FireLaunchesWeaponZeroAndMakesItCurrent) {
  arm(3);
  frames(1);
  // Starting from weapon 2 shows that Fire does not use the current weapon: it shoots with
  // launcher 0 and selects it.
  weapons.controller->current_weapon = 2;
  const int32_t ammo[3] = {first().ammo, weapons.launcher(1).ammo, weapons.launcher(2).ammo};
  handler->Fire();
  EXPECT_EQ(weapons.controller->current_weapon, 0);
  EXPECT_EQ(first().ammo, ammo[0] - 1);
  EXPECT_EQ(weapons.launcher(1).ammo, ammo[1]);
  EXPECT_EQ(weapons.launcher(2).ammo, ammo[2]);
}

TEST_F(WeaponHanddlerTest, TheFireButtonGreysTheFrameAfterTheLastShot) {
  arm(1);
  first().ammo = 2;
  first().fire_interval = 0.1f;
  frames(1);
  handler->Fire();
  // Ten frames are about 0.17 seconds, longer than the 0.1 second interval, so the second shot is
  // allowed.
  frames(10);
  handler->Fire();  // the last unit
  EXPECT_EQ(first().ammo, 0);
  // The button is updated by the frame and not by the shot, so it still looks enabled right after
  // the last unit is gone.
  EXPECT_TRUE(fire_enabled());
  frames(1);
  EXPECT_FALSE(fire_enabled());
  // Dry, it stays dry: no reload starts by itself.
  frames(600);
  EXPECT_EQ(first().ammo, 0);
  EXPECT_FALSE(first().reloading);
}

TEST_F(WeaponHanddlerTest, ShotsCloserThanTheFireIntervalFail) {
  arm(1);
  first().fire_interval = 0.5f;
  frames(1);
  const int32_t before = first().ammo;
  handler->Fire();
  frames(20);  // a third of a second
  handler->Fire();
  EXPECT_EQ(first().ammo, before - 1);
  // 20 + 12 frames make about 0.53 seconds since the first shot, just over the interval. Only 0.2
  // seconds have passed since the refused one, so a refused shot does not restart the wait.
  frames(12);
  handler->Fire();
  EXPECT_EQ(first().ammo, before - 2);
}

struct DryCase {
  bool infinite;
  bool bullet_finish;
  bool greyed;
};

// Uses WithParamInterface because the base fixture already derives from Test.
class WeaponDry : public WeaponHanddlerTest, public ::testing::WithParamInterface<DryCase> {};

TEST_P(WeaponDry, OnlyAFiniteLauncherWithBulletFinishGreysTheButton) {
  arm(1);
  first().ammo = 1;
  // Without an interval, ammunition is the only thing that can refuse a shot.
  first().fire_interval = 0;
  first().infinite_ammo = GetParam().infinite;
  first().BulletFinish = GetParam().bullet_finish;
  frames(1);
  int shots = 0;
  for (int i = 0; i < 5; ++i) {
    if (first().shoot()) ++shots;
    frames(2);
  }
  // One unit gives one shot out of five attempts, while the infinite launcher fires all five.
  EXPECT_EQ(shots, GetParam().infinite ? 5 : 1);
  EXPECT_EQ(fire_enabled(), !GetParam().greyed);
}

INSTANTIATE_TEST_SUITE_P(Options, WeaponDry,
                         ::testing::Values(DryCase{false, true, true}, DryCase{false, false, false},
                                           DryCase{true, true, false}));

TEST_F(WeaponHanddlerTest, APickupOnADryLauncherReloadsOneReloadTimeLater) {
  arm(1);
  first().ammo = 1;
  first().reload_time = 2;
  frames(1);
  handler->Fire();
  frames(30);
  ASSERT_FALSE(fire_enabled());
  take_missile();
  // The launcher has been dry for about half a second by now, yet the full 2 seconds are counted
  // from this moment.
  const double picked = engine.time().time;
  EXPECT_TRUE(fire_enabled());
  EXPECT_TRUE(first().reloading);
  // The button works during the reload, but shots fail until the ammunition is back.
  frames(1);
  handler->Fire();
  EXPECT_EQ(first().shots_fired(), 1);
  while (engine.time().time < picked + 2.0 - kFrame) engine.frame(kFrame);
  // The loop ends within the last frame before the reload is due, so the magazine must still be
  // empty. Two more frames pass the due time.
  EXPECT_EQ(first().ammo, 0);
  EXPECT_TRUE(first().reloading);
  frames(2);
  EXPECT_EQ(first().ammo, first().ammo_max);
  EXPECT_FALSE(first().reloading);
  handler->Fire();
  EXPECT_EQ(first().shots_fired(), 2);
}

TEST_F(WeaponHanddlerTest, ALauncherThatNeverRanDryReloadsAtOnceOnceTheMatchIsOld) {
  arm(1);
  first().reload_time = 2;
  frames(1);
  handler->Fire();
  frames(180);  // three seconds: past the reload time counted from the match start
  const int32_t left = first().ammo;
  // Makes sure a unit is really missing; with a full magazine the check after the pickup would
  // prove nothing.
  ASSERT_LT(left, first().ammo_max);
  take_missile();
  // The launcher never ran dry, so its 2 seconds count from the match start and are long over
  // after 3. One frame completes the reload.
  frames(1);
  EXPECT_EQ(first().ammo, first().ammo_max);
  EXPECT_FALSE(first().reloading);
}

}  // namespace
}  // namespace rr

/*
 * Covers both halves of a pickup: what happens when a car touches it, and how it moves while idle.
 * The touch tests build a match, call on_trigger_enter inside an engine step, and then read
 * health, log, sound, launchers and the pickup's root. The idle tests share an engine and advance
 * it frame by frame to a chosen time before comparing the pose with a value worked out from the
 * clock.
 */
#include "match/power_up_animation.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "match/pickup_fixture.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"

namespace rr {
namespace {

using testing::kFrame;

// A pickup as the scene builds it: a parent object with the animated, tagged child below it.
struct Pickup {
  // The touch tests look at this parent for whether the pickup is gone, since a collected pickup
  // is switched off here and not at the animated child.
  ObjectRef root;
  Ref<PowerUpAnimation> animation;
  Ref<AudioSource> sound;
};

// The tag and the local position go on the child, and they are set before flush_creation so that
// they are in place when the new components are brought up. The idle tests rely on this: the
// position given here is the rest pose the bob is measured from.
Pickup make_pickup(Engine& engine, const std::string& tag, Vec3 local = {}) {
  Pickup p;
  p.root = engine.create_object(tag + "Pickup");
  ObjectRef visible = engine.create_object(tag + "Visible", p.root);
  visible->tag = tag;
  visible->set_local_position(local);
  p.sound = visible->add_component<AudioSource>().ref<AudioSource>();
  auto& a = visible->add_component<PowerUpAnimation>();
  p.animation = a.ref<PowerUpAnimation>();
  engine.flush_creation();
  return p;
}

// ---- what a touch does

struct TouchCase {
  std::string pickup;
  std::string car;
  bool heals;
  bool sound;
  // Refers to launcher 0, the current weapon in this test; launcher 1 must stay untouched in all
  // the cases.
  bool reloads;
  bool hidden;
};

class PickupTouch : public ::testing::TestWithParam<TouchCase> {};

TEST_P(PickupTouch, ActsByTheTagsOfPickupAndCar) {
  const TouchCase& c = GetParam();
  Engine engine;
  testing::MatchScene match = testing::build_match(engine);
  testing::PlayerWeapons weapons = testing::arm_player(engine, match, 2);
  // Switched off first, so that finding it on afterwards can only be the work of the reload.
  weapons.fire_button->interactable = false;
  Ref<HealthPlayer> car = testing::make_car(engine, c.car, 100);
  // Leaves 50 of 100, enough room for the full heal of 20 to show as 70 without meeting the upper
  // limit.
  car->ApplyDamagPlayer(50);
  Pickup p = make_pickup(engine, c.pickup);
  LogCapture log;

  engine.run_step([&] { p.animation->on_trigger_enter(car->game_object().ref()); });

  EXPECT_EQ(car->CurrentHealth, c.heals ? 70 : 50);
  EXPECT_EQ(log.contains("addhealth"), c.heals);
  EXPECT_EQ(p.sound->plays(), c.sound ? 1 : 0);
  EXPECT_EQ(weapons.launcher(0).reloading, c.reloads);
  EXPECT_FALSE(weapons.launcher(1).reloading);
  EXPECT_EQ(weapons.fire_button->interactable, c.reloads);
  EXPECT_EQ(p.root->active_self(), !c.hidden);
}

// Health works for either car tag and makes no sound. A missile sounds for whatever touches it,
// but only the Player's touch reloads a launcher and uses the pickup up; after a Rival's touch it
// stays in place.
INSTANTIATE_TEST_SUITE_P(
    Tags, PickupTouch,
    ::testing::Values(TouchCase{"Health", "Rival", true, false, false, true},
                      TouchCase{"Health", "Player", true, false, false, true},
                      TouchCase{"Health", "Untagged", false, false, false, false},
                      TouchCase{"Missile", "Rival", false, true, false, false},
                      TouchCase{"Missile", "Untagged", false, true, false, false},
                      TouchCase{"Missile", "Player", false, true, true, true}));

TEST(PickupTouch, MissileReloadsTheCurrentWeapon) {
  Engine engine;
  testing::MatchScene match = testing::build_match(engine);
  testing::PlayerWeapons weapons = testing::arm_player(engine, match, 3);
  // Picks a launcher other than the first, so a reload that ignored the current weapon and took
  // index 0 would fail.
  weapons.controller->current_weapon = 2;
  Ref<HealthPlayer> car = testing::make_car(engine, "Player", 100);
  Pickup p = make_pickup(engine, "Missile");
  engine.run_step([&] { p.animation->on_trigger_enter(car->game_object().ref()); });
  EXPECT_FALSE(weapons.launcher(0).reloading);
  EXPECT_TRUE(weapons.launcher(2).reloading);
}

TEST(PickupTouch, HealthStopsAtFullHealth) {
  Engine engine;
  testing::build_match(engine);
  Ref<HealthPlayer> car = testing::make_car(engine, "Rival", 100);
  // Health is 90, so a heal of 20 would reach 110 and has to be cut to 100.
  car->ApplyDamagPlayer(10);
  Pickup p = make_pickup(engine, "Health");
  engine.run_step([&] { p.animation->on_trigger_enter(car->game_object().ref()); });
  EXPECT_EQ(car->CurrentHealth, 100);
}

// No match scene and no armed player are built here: a missing HUD or weapon controller may cost
// the reload, but must not stop the pickup from being removed.
TEST(PickupTouch, WithoutHudOrWeaponsTheMissileStillGoes) {
  Engine engine;
  ObjectRef player = engine.create_object("Player");
  player->tag = "Player";
  Pickup p = make_pickup(engine, "Missile");
  engine.run_step([&] { p.animation->on_trigger_enter(player); });
  EXPECT_FALSE(p.root->active_self());
}

// ---- the idle animation

class PickupIdle : public ::testing::Test {
 protected:
  // Runs frames until the scaled clock reaches `t`.
  void run_to(double t) {
    while (engine.time().time + kFrame / 2 < t) engine.frame(kFrame);
  }
  Engine engine;
};

struct WaveCase {
  double time;  // seconds, in a cycle of 4 s
  float offset;
  float factor;
};

// placeholder
class PickupWave : public PickupIdle, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(PickupWave, BobsAndPulsesOverTheirCycles) {
  Pickup p = make_pickup(engine, "Health", {0, 2, 0});
  p.animation->yOffsetCycleDuration = 4;
  p.animation->yOffsetAmplitude = 0.5f;
  p.animation->scaleCycleDuration = 4;
  p.animation->scaleMin = 0.5f;
  p.animation->scaleMax = 1.5f;
  run_to(GetParam().time);
  GameObject& g = p.animation->game_object();
  // The clock may stop slightly off the wanted time. Both waves change by at most 0.5 * 2 * pi /
  // 4, about 0.79 per second, so a tolerance of 0.02 allows for roughly 0.025 s.
  EXPECT_NEAR(g.local_position().y, 2 + GetParam().offset, 2e-2f);
  EXPECT_NEAR(g.local_scale().x, GetParam().factor, 2e-2f);
  EXPECT_NEAR(g.local_scale().y, GetParam().factor, 2e-2f);
}

// With a 4 s cycle, 1 s gives sin(pi / 2) = 1: the offset is the full amplitude 0.5, and the
// factor is the middle of 0.5 and 1.5 plus half their distance, 1.0 + 0.5 = 1.5. At 3 s the sine
// is -1 and both reach their lowest value.
INSTANTIATE_TEST_SUITE_P(Cycle, PickupWave,
                         ::testing::Values(WaveCase{1.0, 0.5f, 1.5f},   // a quarter: top, largest
                                           WaveCase{2.0, 0.0f, 1.0f},   // half: middle
                                           WaveCase{3.0, -0.5f, 0.5f},  // three quarters: bottom
                                           WaveCase{4.0, 0.0f, 1.0f}));

// Dividing the time by a zero cycle would put infinities or NaN into the pose; a zero duration has
// to mean no movement at all.
TEST_F(PickupIdle, ZeroCyclesStandStill) {
  Pickup p = make_pickup(engine, "Health", {0, 2, 0});
  p.animation->yOffsetCycleDuration = 0;
  p.animation->scaleCycleDuration = 0;
  run_to(1.3);
  GameObject& g = p.animation->game_object();
  EXPECT_EQ(g.local_position(), (Vec3{0, 2, 0}));
  EXPECT_EQ(g.local_scale(), Vec3::one());
}

TEST_F(PickupIdle, SwitchingOffReturnsToTheRememberedPose) {
  Pickup p = make_pickup(engine, "Health", {1, 2, 3});
  p.animation->rotationSpeedsInDegreePerSecond = {0, 90, 0};
  run_to(0.7);
  GameObject& g = p.animation->game_object();
  // Makes sure the bob has really moved the object, since the return to the rest pose would
  // otherwise prove nothing.
  ASSERT_NE(g.local_position(), (Vec3{1, 2, 3}));
  p.animation->SetAnimateYOffset(false);
  p.animation->SetAnimateScale(false);
  p.animation->SetAnimateRotation(false);
  EXPECT_EQ(g.local_position(), (Vec3{1, 2, 3}));
  EXPECT_EQ(g.local_scale(), Vec3::one());
  EXPECT_EQ(g.local_rotation(), Quat::identity());
  run_to(1.2);
  EXPECT_EQ(g.local_position(), (Vec3{1, 2, 3}));

  // On again, the bob starts from the remembered position, not from where it was switched off.
  p.animation->SetAnimateYOffset(true);
  EXPECT_TRUE(p.animation->GetAnimateYOffset());
  run_to(2.0);
  // The phase follows the engine's clock, not the time since switching on, and uses the default
  // cycle of 5 s and amplitude of 1. Near 2 s that is sin(0.8 * pi), about 0.59, so y is about
  // 2.59.
  float expected = std::sin(static_cast<float>(engine.time().time) / 5 * kPi * 2);
  EXPECT_NEAR(g.local_position().y, 2 + expected, 1e-4f);
}

struct SpinCase {
  RotationType type;
  bool keeps_own_up;
};

class PickupSpin : public PickupIdle, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(PickupSpin, TurnsAboutItsOwnOrTheWorldsAxes) {
  Pickup p = make_pickup(engine, "Missile");
  GameObject& g = p.animation->game_object();
  g.set_euler_angles({0, 0, 90});  // on its side: its own up lies along the world's -x
  p.animation->rotationType = GetParam().type;
  p.animation->rotationSpeedsInDegreePerSecond = {0, 90, 0};
  p.animation->SetAnimateScale(false);
  p.animation->SetAnimateYOffset(false);
  // Read before any frame runs, because the spin would already have altered it afterwards.
  Vec3 up_before = g.up();
  run_to(1.0);
  // Uses the time really reached, as run_to stops on a frame and not exactly at 1 s.
  double turned = 90.0 * engine.time().time;
  // A turn about its own up axis leaves that axis where it is. A turn about the world's up swings
  // it through about 90 degrees, so the two rotation types cannot pass for each other.
  Vec3 expected = GetParam().keeps_own_up
                      ? up_before
                      : Quat::axis_angle(Vec3::up(), static_cast<float>(turned)) * up_before;
  EXPECT_NEAR(distance(g.up(), expected), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Axes, PickupSpin,
                         ::testing::Values(SpinCase{RotationType::SelfAxis, true},
                                           SpinCase{RotationType::WorldAxis, false}));

}  // namespace
}  // namespace rr

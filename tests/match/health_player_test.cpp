/*
 * Checks a car's health from a hit through to its wreck. Each hit loses its fraction, lowers the
 * health to no less than zero, and updates the bar and the fires. At zero a rival is added to the
 * shared count and the mission is checked, while a player's wreck leads to the failed panel. The
 * car itself stays until the end of the frame, so further hits and moves can still reach it, and
 * the wreck is placed only when it goes.
 */
#include "match/health_player.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/log.hpp"
#include "support/match_test_scene.hpp"

namespace rr {
namespace {

using testing::build_match;
using testing::kFrame;
using testing::make_car;
using testing::run_seconds;

class HealthPlayerTest : public ::testing::Test {
 protected:
  Engine engine;
};

struct Hits {
  const char* name;
  int32_t start;
  std::vector<float> hits;
  int32_t health;
  bool small_fire;
  bool large_fire;
};

class HealthBands : public ::testing::TestWithParam<Hits> {
 protected:
  Engine engine;
};

// The hits land one after another with no frame between them, because the fires depend on the path
// the health took and not just on where it ended. The car has no bar of its own, so the HUD's bar
// shows its health as a share of the start value.
TEST_P(HealthBands, DamageIsTruncatedAndFiresFollowTheBands) {
  const Hits& c = GetParam();
  auto scene = build_match(engine);
  auto car = make_car(engine, "Rival", c.start);
  for (float h : c.hits) car->ApplyDamagPlayer(h);
  EXPECT_EQ(car->CurrentHealth, c.health);
  EXPECT_EQ(car->smallFire->active_self(), c.small_fire);
  EXPECT_EQ(car->largeFire->active_self(), c.large_fire);
  EXPECT_FLOAT_EQ(scene.ui().PlayerHP->fill_amount,
                  static_cast<float>(c.health) / static_cast<float>(c.start));
}

// 9.99 counts as 9, so 10 falls to 1, and 10.5 counts as 10, so 40 falls to 30. Light fire shows
// at 25 and at 16 and is kept at 15. Heavy fire only takes over from a light one: 35, 25, 15, 5
// ends with heavy fire, while 40 straight to 5 shows none.
INSTANTIATE_TEST_SUITE_P(
    Cases, HealthBands,
    ::testing::Values(Hits{"TruncatesTowardZero", 10, {9.99f}, 1, false, false},
                      Hits{"LightFireFrom29", 35, {10}, 25, true, false},
                      Hits{"MiddleBandKeepsLightFire", 35, {10, 10}, 15, true, false},
                      Hits{"HeavyFireReplacesLight", 35, {10, 10, 10}, 5, false, true},
                      Hits{"StraightToLowShowsNoFire", 40, {35}, 5, false, false},
                      Hits{"ThirtyShowsNoFire", 40, {10.5f}, 30, false, false},
                      Hits{"SixteenIsStillLight", 40, {24}, 16, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HealthPlayerTest, TwoHitsThatWreckARivalInOneFrameCountItOnce) {
  auto scene = build_match(engine);
  auto car = make_car(engine, "Rival", 20);
  car->ApplyDamagPlayer(25);
  // The car is already at zero but still present, so this hit reaches it and must not count it
  // again.
  car->ApplyDamagPlayer(25);
  EXPECT_EQ(CustomGameManager::Instance().destroyedCars, 1);
  EXPECT_EQ(scene.ui().destroyenemy->text, "1");
  EXPECT_EQ(car->CurrentHealth, 0);
  // The flag reads opposite to its name: true while the car is alive, false once it is wrecked.
  EXPECT_FALSE(car->IsDestroyed);
  engine.frame(kFrame);
  EXPECT_FALSE(car) << "the wrecked car is removed at the end of the frame";
  EXPECT_EQ(CustomGameManager::Instance().destroyedCars, 1);
}

TEST_F(HealthPlayerTest, WreckedRivalCompletesTheMissionWhenTheTargetIsMet) {
  auto scene = build_match(engine, [](GameManager_687& gm) {
    gm.missiondata = testing::missions(0, 5);
    // The checkpoint target stays at 5 and is not met, so only the second wreck can complete the
    // mission.
    gm.missiondata[0].Enemy = 2;
  });
  make_car(engine, "Rival", 10)->ApplyDamagPlayer(10);
  // Longer than the panel's delay, so a completion wrongly scheduled by the first wreck would
  // show.
  run_seconds(engine, 1.5f);
  EXPECT_FALSE(scene.success_store->active_self()) << "one of two cars is not the target";
  make_car(engine, "Rival", 10)->ApplyDamagPlayer(10);
  run_seconds(engine, 0.9f);
  EXPECT_FALSE(scene.success_store->active_self());
  run_seconds(engine, 0.2f);
  EXPECT_TRUE(scene.success_store->active_self());
}

TEST_F(HealthPlayerTest, WreckedPlayerSchedulesTheFailedPanelAndIsNotCounted) {
  auto scene = build_match(engine);
  auto car = make_car(engine, "Player", 30);
  car->ApplyDamagPlayer(50);
  EXPECT_EQ(CustomGameManager::Instance().destroyedCars, 0);
  run_seconds(engine, 0.9f);
  EXPECT_FALSE(scene.fail_store->active_self());
  run_seconds(engine, 0.2f);
  EXPECT_TRUE(scene.fail_store->active_self());
}

// The wreck appears when the car is removed, not when the hit lands, so it takes the car's last
// position, (4, 0, 8), instead of the one where it was hit.
TEST_F(HealthPlayerTest, WreckIsPlacedWhereTheCarWasRemoved) {
  build_match(engine);
  auto car = make_car(engine, "Rival", 10);
  car->destroyedCar = Template("Wreck", [](GameObject& root) { root.tag = "Wreck"; });
  car->game_object().set_position({3, 0, 7});
  car->ApplyDamagPlayer(10);
  car->game_object().set_position({4, 0, 8});  // it may still move until the frame ends
  EXPECT_TRUE(engine.find_with_tag("Wreck").empty());
  engine.frame(kFrame);
  auto wrecks = engine.find_with_tag("Wreck");
  ASSERT_EQ(wrecks.size(), 1u);
  EXPECT_EQ(wrecks[0]->position(), (Vec3{4, 0, 8}));
}

TEST_F(HealthPlayerTest, CarRemovedForAnotherReasonLeavesNoWreck) {
  build_match(engine);
  auto car = make_car(engine, "Rival", 10);
  car->destroyedCar = Template("Wreck", [](GameObject& root) { root.tag = "Wreck"; });
  // Removed directly with its health intact; only a car brought down by damage leaves a wreck.
  engine.destroy(car->object_ref());
  engine.frame(kFrame);
  EXPECT_TRUE(engine.find_with_tag("Wreck").empty());
}

TEST_F(HealthPlayerTest, ZeroStartingHealthEmptiesTheBarWithoutDividingByZero) {
  auto scene = build_match(engine);
  auto car = make_car(engine, "Player", 0);
  // The cap is the starting health, here 0, so healing adds nothing and the bar is set to 0
  // instead of dividing 0 by 0.
  car->AddHealth(20);
  EXPECT_EQ(car->CurrentHealth, 0);
  EXPECT_EQ(scene.ui().PlayerHP->fill_amount, 0.0f);
  car->ApplyDamagPlayer(1);
  EXPECT_EQ(scene.ui().PlayerHP->fill_amount, 0.0f);
  // Health cannot fall below 0, yet the hit still marks the car for removal.
  EXPECT_TRUE(car->isToDestroy);
}

TEST_F(HealthPlayerTest, AddHealthStopsAtFullAndLeavesFires) {
  auto scene = build_match(engine);
  auto car = make_car(engine, "Rival", 100);
  car->ApplyDamagPlayer(10);
  // 90 + 20 would be 110 and stops at 100.
  car->AddHealth(20);
  EXPECT_EQ(car->CurrentHealth, 100);
  EXPECT_FLOAT_EQ(scene.ui().PlayerHP->fill_amount, 1.0f);
  // 100 - 75 leaves 25, which lights the small fire that the healing below must not put out.
  car->ApplyDamagPlayer(75);
  ASSERT_TRUE(car->smallFire->active_self());
  car->AddHealth(50);
  EXPECT_EQ(car->CurrentHealth, 75);
  EXPECT_TRUE(car->smallFire->active_self()) << "healing never puts a fire out";
}

TEST_F(HealthPlayerTest, OwnBarIsKeptAndHudBarIsTheDefault) {
  auto scene = build_match(engine);
  ObjectRef bar = engine.create_object("OwnBar");
  auto& own = bar->add_component<Image>();
  ObjectRef car_object = engine.create_object("Car");
  auto& h = car_object->add_component<HealthPlayer>();
  // Assigned before creation is flushed, so enabling the car finds a bar and does not replace it
  // with the HUD's.
  h.PlayerHealthBar = own.ref<Image>();
  auto other = make_car(engine, "Rival", 100);
  engine.flush_creation();
  EXPECT_TRUE(h.PlayerHealthBar == own.ref<Image>());
  EXPECT_TRUE(other->PlayerHealthBar == scene.ui().PlayerHP);
}

TEST_F(HealthPlayerTest, ReEnablingRestoresFullHealth) {
  build_match(engine);
  auto car = make_car(engine, "Rival", 50);
  car->ApplyDamagPlayer(20);
  car->game_object().set_active(false);
  car->game_object().set_active(true);
  // Enabling starts the health again from its starting value, so the 30 left after the hit is
  // forgotten.
  EXPECT_EQ(car->CurrentHealth, 50);
  EXPECT_TRUE(car->IsDestroyed);
}

TEST_F(HealthPlayerTest, DamageByNameReachesTheHealthAndIgnoresOtherObjects) {
  build_match(engine);
  auto car = make_car(engine, "Rival", 50);
  // Senders need only the method's name and a float; 12.7 counts as 12, so 50 falls to 38.
  car->game_object().send_message("ApplyDamagPlayer", Value{12.7f});
  EXPECT_EQ(car->CurrentHealth, 38);
  ObjectRef rock = engine.create_object("Rock");
  LogCapture log;
  rock->send_message("ApplyDamagPlayer", Value{12.7f});  // no health: nothing happens
  EXPECT_EQ(car->CurrentHealth, 38) << "the message was for the rock";
  // A message that nothing on the object receives is dropped without a log line.
  EXPECT_EQ(log.size(), 0u);
}

TEST_F(HealthPlayerTest, OutOfRangeDamageWrecksWithoutOverflow) {
  build_match(engine);
  auto huge = make_car(engine, "Rival", 50, "Huge");
  // Converting infinity to an integer is undefined in C++, so it has to be limited first; it then
  // counts as enough damage to wreck.
  huge->ApplyDamagPlayer(std::numeric_limits<float>::infinity());
  EXPECT_EQ(huge->CurrentHealth, 0);
  auto nan = make_car(engine, "Rival", 50, "Nan");
  // NaN has no integer value either and counts as no damage, leaving the health at 50.
  nan->ApplyDamagPlayer(std::nanf(""));
  EXPECT_EQ(nan->CurrentHealth, 50);
}

}  // namespace
}  // namespace rr

/*
 * Runs a train that drives forward under its own script, hurts and shoves the cars it hits, and
 * alternates engine and horn sounds on its audio source. The hit tests either call hit_car
 * directly inside a run step, which isolates damage and shove, or let the physics world bring
 * train and car together. The sound tests advance frames and compare the emitter with engine time.
 * The helper cars have gravity and damping off, so their velocity changes only through what a test
 * does to them.
 */
#include "match/train_controller.hpp"

#include <gtest/gtest.h>

#include <string>

#include "match/custom_game_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "support/match_test_scene.hpp"

namespace rr {
namespace {

using testing::kFrame;

Ref<TrainController> make_train(Engine& engine, Vec3 at, float heading_degrees) {
  ObjectRef o = engine.create_object("Train");
  o->set_position(at);
  o->set_euler_angles({0, heading_degrees, 0});
  auto& source = o->add_component<AudioSource>();
  (void)source;
  auto& t = o->add_component<TrainController>();
  t.EngineSound = "train:engine";
  t.Horn = "train:horn";
  // The flush comes after both components are added and both clip names are set, so the train is
  // complete when its creation is finished.
  engine.flush_creation();
  return t.ref<TrainController>();
}

// A car with health and a body floating in place, moving at `speed` along x.
Ref<HealthPlayer> make_body_car(Engine& engine, const std::string& tag, int32_t health, float speed,
                                float mass = 1200) {
  Ref<HealthPlayer> car = testing::make_car(engine, tag, health);
  auto& body = car->game_object().add_component<RigidBody>();
  body.mass = mass;
  body.use_gravity = false;
  body.linear_damping = 0;
  engine.flush_creation();
  // Set only after the flush, when the new body is part of the finished car. With damping and
  // gravity off, it keeps this speed until something acts on it.
  body.set_velocity({speed, 0, 0});
  return car;
}

TEST(TrainController, DrivesStraightAlongItsHeading) {
  Engine engine;
  Ref<TrainController> train = make_train(engine, {5, 0, 5}, 90);  // facing +x
  double begin = engine.time().time;
  testing::run_seconds(engine, 2.0f);
  // The expected distance uses the time the engine really advanced, not the nominal 2 seconds, so
  // a run that ends on a slightly later frame still matches.
  double driven = (engine.time().time - begin) * TrainController::kSpeed;
  Vec3 at = train->game_object().position();
  EXPECT_NEAR(at.x, 5 + driven, 1e-2);
  EXPECT_NEAR(at.z, 5, 1e-3);
  EXPECT_NEAR(at.y, 0, 1e-3);
}

struct HitCase {
  float speed;
  int32_t health_after;
};

// Calls hit_car without any contact, so the body's current speed alone decides the damage.
class TrainHit : public ::testing::TestWithParam<HitCase> {};

TEST_P(TrainHit, DamagesOnlyCarsAboveFourUnitsPerSecond) {
  Engine engine;
  testing::build_match(engine);
  Ref<TrainController> train = make_train(engine, {0, 0, 20}, 0);
  Ref<HealthPlayer> car = make_body_car(engine, "Player", 100, GetParam().speed);
  ASSERT_FLOAT_EQ(car->get_component<RigidBody>()->speed(), GetParam().speed);
  engine.run_step([&] { train->hit_car(car->game_object()); });
  EXPECT_EQ(car->CurrentHealth, GetParam().health_after);
}

// The values sit on both sides of the limit: exactly 4.0 costs nothing and 4.1 costs 10 health.
// 25.0 costs the same 10, so the damage is a fixed amount that does not grow with speed.
INSTANTIATE_TEST_SUITE_P(Speeds, TrainHit,
                         ::testing::Values(HitCase{0.0f, 100}, HitCase{4.0f, 100},
                                           HitCase{4.1f, 90}, HitCase{25.0f, 90}));

// The shove has to act as an acceleration. If it were a plain force, the 800 car would gain five
// times the speed of the 4000 car, while both are expected to gain the same.
TEST(TrainController, ShovesEveryCarAlongItsHeadingWhateverItsMass) {
  Engine engine;
  testing::build_match(engine);
  Ref<TrainController> train = make_train(engine, {0, 0, 50}, 90);  // heading +x
  Ref<HealthPlayer> light = make_body_car(engine, "Rival", 100, 0, 800);
  // The cars stand 30 units from each other and at least 100 from the train, which leaves hit_car
  // as the only thing that moves them along x.
  light->game_object().set_position({0, 0, -50});
  Ref<HealthPlayer> heavy = make_body_car(engine, "Player", 100, 2.0f, 4000);
  heavy->game_object().set_position({0, 0, -80});
  PhysicsWorld& world = PhysicsWorld::of(engine);
  world.step(kFrame);  // the bodies enter the world
  // The velocities are set again after that first step so that the measured step starts from known
  // values.
  light->get_component<RigidBody>()->set_velocity({});
  heavy->get_component<RigidBody>()->set_velocity({0, 0, 2});

  engine.run_step([&] {
    train->hit_car(light->game_object());
    train->hit_car(heavy->game_object());
  });
  // The shove takes effect in the next physics step. Running exactly one makes the gain kShove
  // times one frame's duration.
  world.step(kFrame);

  const float gained = TrainController::kShove * kFrame;
  Vec3 v_light = light->get_component<RigidBody>()->velocity();
  Vec3 v_heavy = heavy->get_component<RigidBody>()->velocity();
  EXPECT_NEAR(v_light.x, gained, gained * 0.02f);
  EXPECT_NEAR(v_heavy.x, gained, gained * 0.02f);
  // The shove adds to the motion along the heading and leaves the sideways part alone, so the 2
  // units/s along z remain.
  EXPECT_NEAR(v_heavy.z, 2.0f, 0.05f);
  // Standing still, the light car took no damage; the heavy one at 2 units/s neither.
  EXPECT_EQ(light->CurrentHealth, 100);
  EXPECT_EQ(heavy->CurrentHealth, 100);
}

// Through the physics world: the train drives into a car that drives across the track.
struct CrossingCase {
  float car_speed;  // toward the track, along -x
  int32_t health_after;
};

class TrainCrossing : public ::testing::TestWithParam<CrossingCase> {};

// Contact itself speeds the car up past 4 units/s, so judging the speed afterwards would damage
// even a parked car. The cases at 0 and 3 must keep 100 health although both are thrown forward.
TEST_P(TrainCrossing, JudgesTheCarsSpeedFromBeforeTheContact) {
  Engine engine;
  testing::build_match(engine);
  ObjectRef train = engine.create_object("Train");
  train->set_position({0, 0, -20});
  auto& rails = train->add_component<RigidBody>();
  // A kinematic body is moved by script and is not pushed back by what it hits, so the train holds
  // its course through the collision.
  rails.is_kinematic = true;
  rails.use_gravity = false;
  auto& box = train->add_component<BoxCollider>();
  box.size = {3, 4, 12};
  box.center = {0, 2, 0};
  train->add_component<TrainController>();
  // Placed so that it meets the train's front about half a second in.
  const float speed = GetParam().car_speed;
  Ref<HealthPlayer> car = make_body_car(engine, "Rival", 100, -speed);
  // The train's box reaches x 1.5 and the car's box is 1 to each side, so they overlap once the
  // car's centre is below 2.5. At 10 units/s the car starts at 7.4 and reaches 2.4 after half a
  // second; at 0 it starts at 2.4, already in the way.
  car->game_object().set_position({2.4f + speed * 0.5f, 1, -5});
  auto& shape = car->game_object().add_component<BoxCollider>();
  shape.size = {2, 1.4f, 4};
  engine.flush_creation();

  float best = 0;
  // Stops as soon as the car has reached the train's speed, and gives up after 90 frames if it
  // never does.
  for (int i = 0; i < 90 && best < TrainController::kSpeed; ++i) {
    engine.frame(kFrame);
    if (car) best = std::max(best, car->get_component<RigidBody>()->velocity().z);
  }
  // Pushed along the heading beyond the train's own speed: the shove, not only the contact.
  EXPECT_GT(best, TrainController::kSpeed);
  EXPECT_EQ(car->CurrentHealth, GetParam().health_after);
}

INSTANTIATE_TEST_SUITE_P(Speeds, TrainCrossing,
                         ::testing::Values(CrossingCase{0.0f, 100}, CrossingCase{3.0f, 100},
                                           CrossingCase{10.0f, 90}));

// The crate has a body but no HealthPlayer. It moves along x while the train heads along z, so a
// shove would show up as z velocity after the step.
TEST(TrainController, LeavesEverythingButCarsAlone) {
  Engine engine;
  Ref<TrainController> train = make_train(engine, {0, 0, 0}, 0);
  ObjectRef crate = engine.create_object("Crate");
  auto& body = crate->add_component<RigidBody>();
  body.use_gravity = false;
  engine.flush_creation();
  body.set_velocity({9, 0, 0});
  train->hit_car(*crate);
  PhysicsWorld::of(engine).step(kFrame);
  EXPECT_NEAR(body.velocity().z, 0.0f, 1e-3f);
}

// At 12 units/s the hit is above the limit and takes 10 health, which is all this rival has. The
// wreck is counted and the object is gone by the end of the same run step.
TEST(TrainController, AnAiCarWreckedByTheTrainCountsAsDestroyed) {
  Engine engine;
  testing::build_match(engine);
  Ref<TrainController> train = make_train(engine, {0, 0, 30}, 0);
  Ref<HealthPlayer> rival = make_body_car(engine, "Rival", 10, 12);
  engine.run_step([&] { train->hit_car(rival->game_object()); });
  EXPECT_EQ(CustomGameManager::Instance().destroyedCars, 1);
  EXPECT_FALSE(rival);
}

// The clip and loop setting of the train's emitter at a few moments of the cycle.
struct SoundCase {
  double time;
  const char* clip;
  bool loop;
};

class TrainSound : public ::testing::TestWithParam<SoundCase> {};

// The engine plays from 0 to 5 seconds, the horn from 5 to 6, and the engine again from 6 to 24,
// when the cycle restarts. The engine clip loops and the horn does not.
TEST_P(TrainSound, EngineHornEngineEveryTwentyFourSeconds) {
  Engine engine;
  Ref<TrainController> train = make_train(engine, {}, 0);
  engine.frame(kFrame);  // start: the cycle begins
  double begin = engine.time().time;
  while (engine.time().time < begin + GetParam().time) engine.frame(kFrame);
  AudioSource& s = *train->source;
  EXPECT_EQ(s.clip, GetParam().clip);
  EXPECT_EQ(s.loop, GetParam().loop);
  EXPECT_TRUE(s.is_playing());
}

// The samples lie 0.1 second either side of the changes. 29.1 falls in the second cycle: 24 + 5.1,
// so the horn sounds again.
INSTANTIATE_TEST_SUITE_P(
    Cycle, TrainSound,
    ::testing::Values(SoundCase{0.1, "train:engine", true}, SoundCase{4.9, "train:engine", true},
                      SoundCase{5.1, "train:horn", false}, SoundCase{5.9, "train:horn", false},
                      SoundCase{6.1, "train:engine", true}, SoundCase{23.9, "train:engine", true},
                      SoundCase{29.1, "train:horn", false}));

// Starts fall at 0, 5, 6 and 24 seconds, so 24.5 seconds contain four. The fifth would come at 29.
TEST(TrainSoundCycle, StartsFourSoundsPerCycleAndStandsStillWhilePaused) {
  Engine engine;
  Ref<TrainController> train = make_train(engine, {}, 0);
  engine.frame(kFrame);
  EXPECT_EQ(train->source->plays(), 1);
  testing::run_seconds(engine, 24.5f);
  EXPECT_EQ(train->source->plays(), 4);  // engine, horn, engine, and the next engine
  // The waits between sounds follow scaled time. If they ran on during the pause, the next 30
  // seconds would add more starts.
  engine.set_time_scale(0);
  testing::run_seconds(engine, 30.0f);
  EXPECT_EQ(train->source->plays(), 4);
}

TEST(TrainSoundCycle, TheAlternativeLoopAlternatesEngineAndHorn) {
  Engine engine;
  Ref<TrainController> train = make_train(engine, {}, 0);
  engine.frame(kFrame);
  // The normal cycle began in the first frame and has to be stopped first, or both loops would
  // change the clip of the same source.
  engine.stop_all_routines(*train);
  train->PlayEngineSound();
  EXPECT_EQ(train->source->clip, "train:engine");
  // The engine part lasts 5 seconds, so the horn is on at 5.05. Two seconds later, at 7.05, the
  // engine is back.
  testing::run_seconds(engine, 5.05f);
  EXPECT_EQ(train->source->clip, "train:horn");
  testing::run_seconds(engine, 2.0f);
  EXPECT_EQ(train->source->clip, "train:engine");
}

}  // namespace
}  // namespace rr

/*
 * Drives cars by setting their input and running frames, then measures speed, heading, position
 * and wheel contact. A case usually spawns a car from a template with its own settings, holds an
 * input for some seconds and compares the result with limits worked out from those settings. Other
 * tests switch control or the engine off, lay a car on its roof, or let cars collide and read the
 * facts passed to the kit's collision handler. Tests that compare settings or speeds build a new
 * engine and arena per run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/vehicle/vehicle_fixture.hpp"

namespace rr::testing {
namespace {

class CarControllerTest : public VehicleFixture {
 protected:
  // Set in the constructor, which googletest runs before SetUp, so the larger value is in place by
  // then.
  CarControllerTest() { arena_half_size = 250; }
};

// Force over mass is 11000 / 900 = 12.2, nearly twice the 14000 / 2200 = 6.4 of the heavy car
// below.
CarSettings light_fast() {
  CarSettings s;
  s.mass = 900;
  s.engine_force = 11000;
  s.top_speed = 34;
  return s;
}

CarSettings heavy_slow() {
  CarSettings s;
  s.mass = 2200;
  s.engine_force = 14000;
  s.brake_force = 26000;
  s.top_speed = 24;
  return s;
}

// Each car is run up to its limit and then braked. Reaching 95 % shows enough power, staying under
// 105 % shows that the limit works.
TEST_F(CarControllerTest, AcceleratesToItsTopSpeedAndStopsUnderBrakes) {
  struct Case {
    const char* name;
    CarSettings settings;
  };
  const Case cases[] = {
      {"default", CarSettings{}}, {"light", light_fast()}, {"heavy", heavy_slow()}};
  for (const Case& c : cases) {
    Engine e;
    build_practice_arena(e, {250, 3});
    // Starts close to one end: even the light car at 34 covers at most 408 units in 12 s, with 480
    // up to the far wall.
    ObjectRef obj = VehicleKit::of(e).spawn(make_car_template(c.name, c.settings), {0, 1, -230},
                                            Quat::identity());
    auto& car = *obj->get_component<CarController>();
    car.set_input({1, 0, 0});
    float top = 0;
    // Never ends early; the condition is only there to record the highest speed.
    run_until(e, 12, [&] {
      top = std::max(top, car.speed());
      return false;
    });
    const float limit = c.settings.top_speed;
    EXPECT_GT(top, 0.95f * limit) << c.name;
    EXPECT_LT(top, 1.05f * limit) << c.name;
    EXPECT_NEAR(car.speed(), limit, 0.05f * limit) << c.name << " holds its top speed";
    EXPECT_GT(car.forward_speed(), 0) << c.name;

    // Full brakes: the tyres limit the deceleration to what they grip.
    float v0 = car.speed();
    Vec3 p0 = obj->position();
    car.set_input({0, 0, 1});
    // The weaker of brakes and tyres sets the deceleration; the heavy car's brakes alone could
    // give 26000 / 2200 = 11.8.
    float decel = std::min(c.settings.brake_force / c.settings.mass, c.settings.grip * 9.81f);
    float took = run_until(e, 10, [&] { return car.speed() < 0.2f; });
    EXPECT_LT(car.speed(), 0.2f) << c.name << " stops";
    // Ideal braking takes v / a seconds and v * v / (2a) units, and both get half as much again.
    // From 30 at a deceleration of 10 that is 3 s and 45 units, so 4.5 s and 67.5 units are
    // allowed.
    EXPECT_LT(took, 1.5f * v0 / decel) << c.name;
    EXPECT_LT(distance(obj->position(), p0), 1.5f * v0 * v0 / (2 * decel)) << c.name;
    // A further second shows that the held brake does not set the car rolling again, in either
    // direction.
    run_for(e, 1);
    EXPECT_LT(car.speed(), 0.2f) << c.name << " stays stopped";
  }
}

// Half the force and double the mass both halve the acceleration from 12.2 to 6.1, by different
// routes, so both must be slower than the strong car.
TEST_F(CarControllerTest, CarsDifferInAccelerationBySettings) {
  // Time to reach 15 units per second from a standstill.
  auto time_to_15 = [](const CarSettings& s) {
    Engine e;
    build_practice_arena(e, {250, 3});
    ObjectRef obj = VehicleKit::of(e).spawn(make_car_template("c", s), {0, 1, -230}, {});
    auto& car = *obj->get_component<CarController>();
    car.set_input({1, 0, 0});
    return run_until(e, 10, [&] { return car.speed() >= 15; });
  };
  CarSettings strong = light_fast();
  CarSettings weak = light_fast();
  weak.engine_force = strong.engine_force * 0.5f;
  CarSettings heavy = light_fast();
  heavy.mass = strong.mass * 2;
  float t_strong = time_to_15(strong), t_weak = time_to_15(weak), t_heavy = time_to_15(heavy);
  EXPECT_LT(t_strong, t_weak);
  EXPECT_LT(t_strong, t_heavy);
  // A run that never gets to 15 lasts the full 10 s, so less than that means the speed was
  // reached.
  EXPECT_LT(t_weak, 10.0f) << "still gets there";
}

TEST_F(CarControllerTest, SteeringTurnsIt) {
  struct Case {
    float steer;
    int turn_sign;  // +1 right (yaw grows), -1 left, 0 straight
  };
  for (Case c : {Case{1, 1}, Case{-1, -1}, Case{0.5f, 1}, Case{0, 0}}) {
    Engine e;
    build_practice_arena(e, {250, 3});
    ObjectRef obj = VehicleKit::of(e).spawn(make_car_template("c", {}), {0, 1, 0}, {});
    auto& car = *obj->get_component<CarController>();
    car.set_input({0.6f, 0, 0});
    // Gets the car rolling straight first, so heading and position are measured from steady
    // motion.
    run_for(e, 1.5f);
    float yaw0 = yaw_of(*obj);
    Vec3 p0 = obj->position();
    car.set_input({0.6f, c.steer, 0});
    run_for(e, 1);
    // Takes the shorter way round the circle: from 350 to 10 degrees the difference is -340, which
    // becomes +20.
    float turned = std::remainder(yaw_of(*obj) - yaw0, 360.0f);
    float moved_sideways = (obj->position() - p0).x;
    if (c.turn_sign == 0) {
      EXPECT_NEAR(turned, 0, 1.0f) << "straight";
      EXPECT_NEAR(moved_sideways, 0, 0.3f);
    } else {
      // Multiplying by the sign lets one check serve both sides: a left turn of -25 times -1 is
      // 25.
      EXPECT_GT(turned * c.turn_sign, 20) << "steer " << c.steer;
      EXPECT_GT(moved_sideways * c.turn_sign, 1) << "steer " << c.steer;
    }
    EXPECT_EQ(car.wheels_on_ground(), 4) << "no roll-over at steer " << c.steer;
  }
  // A harder lock turns tighter.
  auto turned_by = [](float steer) {
    Engine e;
    build_practice_arena(e, {250, 3});
    ObjectRef obj = VehicleKit::of(e).spawn(make_car_template("c", {}), {0, 1, 0}, {});
    auto& car = *obj->get_component<CarController>();
    car.set_input({0.5f, steer, 0});
    run_for(e, 2);
    // The result lies between -180 and 180, so comparing two turns works only while both stay
    // under half a circle.
    return std::remainder(yaw_of(*obj), 360.0f);
  };
  EXPECT_GT(turned_by(1), turned_by(0.4f));
}

// Speed has to be gained first, otherwise the loss of drive after switching control off could not
// be seen.
TEST_F(CarControllerTest, ControlOffIgnoresInputsAndRollsToAStop) {
  CarController& car = spawn_car({0, 1, -200}, 0);
  car.set_input({1, 0, 0});
  run_for(engine, 3);
  ASSERT_GT(car.speed(), 10);
  car.SetControllable(false);
  float before = car.speed();
  run_for(engine, 1);
  EXPECT_LT(car.speed(), before) << "no more push";
  float took = run_until(engine, 30, [&] { return car.speed() < 0.2f; });
  // Taking the full 30 s would mean that it never came to rest.
  EXPECT_LT(took, 30) << "rolls to a stop";
  car.set_input({1, 1, 0});
  run_for(engine, 2);
  EXPECT_LT(car.speed(), 0.2f) << "inputs ignored while control is off";
  // No new input is given here: the throttle set while control was off takes effect once it is
  // back.
  car.SetControllable(true);
  run_for(engine, 1);
  EXPECT_GT(car.speed(), 2) << "drives again once back on";
}

TEST_F(CarControllerTest, EngineOffDoesNotPush) {
  CarController& car = spawn_car({0, 1, 0}, 0, {}, "Player", false, {false, true, false});
  EXPECT_FALSE(car.engine_running);
  car.set_input({1, 0, 0});
  run_for(engine, 2);
  EXPECT_LT(car.speed(), 0.2f);
  // The throttle is still held from before, so starting the engine is all it takes to move.
  car.SetEngineRunning(true);
  run_for(engine, 1);
  EXPECT_GT(car.speed(), 2);
}

TEST_F(CarControllerTest, UpsideDownCarIsSetBackOnItsWheelsAfterThreeSeconds) {
  // A roll of 180 degrees drops the car on its roof, and the yaw of 40 is there to be checked
  // again at the end.
  ObjectRef obj = kit().spawn(make_car_template("c", {}), {5, 1.5f, 5}, Quat::euler(0, 40, 180));
  auto& car = *obj->get_component<CarController>();
  const float wait = car.settings.flip_recovery_seconds;
  run_for(engine, 1);
  ASSERT_TRUE(car.upside_down()) << "landed on its roof";
  float righted = run_until(engine, wait + 2, [&] { return !car.upside_down(); });
  // One second has already gone by, part of it lying on the roof. With a wait of 3 s the car
  // should be righted 2 to 4 s from here.
  EXPECT_GT(righted, wait - 1.0f) << "not before it lay there for the whole wait";
  EXPECT_LT(righted, wait + 1.0f);
  run_for(engine, 1.5f);
  EXPECT_FALSE(car.upside_down());
  EXPECT_EQ(car.wheels_on_ground(), 4);
  EXPECT_NEAR(yaw_of(*obj), 40, 2) << "keeps its heading";
}

// Cars meet head-on, run into a standing car and catch up with a slower one. From 40 units apart
// with closing speeds of 30, 20 and 12, the slowest case needs about 3.3 s of the 5 s run.
TEST_F(CarControllerTest, TwoCarsCollidingDeliverOneEntryEachWithTheClosingSpeed) {
  struct Case {
    float va, vb;  // speeds along +z; b starts ahead of a
  };
  for (Case c : {Case{15, -15}, Case{20, 0}, Case{18, 6}}) {
    Engine e;
    build_practice_arena(e, {250, 3});
    auto& kit = VehicleKit::of(e);
    struct Seen {
      CarCollision facts;
      float closing;
    };
    std::vector<Seen> seen;
    kit.set_collision_handler([&](const CarCollision& f) {
      // Contacts with ground or walls are skipped; the code below needs a car on the other side.
      if (!f.other_is_car) return;
      auto* me = f.car.get();
      auto* other = f.other->get_component<CarController>();
      // The expected speed is worked out inside the handler, as later steps replace the velocities
      // from before the impact.
      seen.push_back({f, (me->velocity_before_step() - other->velocity_before_step()).length()});
    });
    auto make = [&](float z, float v, const char* tag) {
      ObjectRef o = kit.spawn(make_car_template(tag, {}), {0, 0.9f, z}, {});
      o->tag = tag;
      o->layer = 5;
      // The velocity is set only after the body's creation has been flushed.
      e.flush_creation();
      o->get_component<RigidBody>()->set_velocity({0, 0, v});
      return o;
    };
    ObjectRef a = make(-20, c.va, "A");
    ObjectRef b = make(20, c.vb, "B");
    run_for(e, 5);
    int a_hits = 0, b_hits = 0;
    for (const Seen& s : seen) {
      bool is_a = s.facts.car_object == a;
      (is_a ? a_hits : b_hits)++;
      EXPECT_EQ(s.facts.other, is_a ? b : a);
      EXPECT_EQ(s.facts.other_tag, is_a ? "B" : "A");
      EXPECT_EQ(s.facts.other_layer, 5);
      EXPECT_GE(s.facts.contact_count, 1);
      EXPECT_NEAR(s.facts.relative_speed, s.closing, 0.05f * s.closing) << c.va << "/" << c.vb;
      // The cars roll without drive and lose some speed on the way, so at least 80 % must be left:
      // 9.6 of 12.
      EXPECT_GT(s.closing, 0.8f * std::abs(c.va - c.vb));
    }
    EXPECT_EQ(a_hits, 1) << c.va << "/" << c.vb;
    EXPECT_EQ(b_hits, 1) << c.va << "/" << c.vb;
    // Exactly two entries are needed before they are compared by index.
    ASSERT_EQ(seen.size(), 2u);
    // Each sees the other's speed as its own.
    EXPECT_FLOAT_EQ(seen[0].facts.own_speed, seen[1].facts.other_speed);
    // Checked crosswise, so it does not matter which car was reported first.
    EXPECT_FLOAT_EQ(seen[1].facts.own_speed, seen[0].facts.other_speed);
  }
}

// The car's damage settings have to arrive unchanged in the facts, so that a handler can decide on
// damage without looking up the car.
TEST_F(CarControllerTest, CollisionFactsCarryTheCarsDamageSettings) {
  CarSettings s;
  s.min_collision_force = 7;
  s.damage_enabled = false;
  s.damage_layers = layer_bit(2) | layer_bit(4);
  std::vector<CarCollision> seen;
  kit().set_collision_handler([&](const CarCollision& f) {
    // Keeps the entries for walls and drops others.
    if (f.other_tag == "Wall") seen.push_back(f);
  });
  // Starts 20 units short of the wall and facing it, enough to be faster than 5 on impact.
  CarController& car = spawn_car({0, 1, arena_half_size - 20}, 0, s);
  car.set_input({1, 0, 0});
  run_until(engine, 6, [&] { return !seen.empty(); });
  ASSERT_FALSE(seen.empty()) << "drove into the wall";
  const CarCollision& f = seen[0];
  EXPECT_EQ(f.min_collision_force, 7);
  EXPECT_FALSE(f.damage_enabled);
  EXPECT_EQ(f.damage_layers, s.damage_layers);
  EXPECT_FALSE(f.other_is_car);
  EXPECT_FALSE(f.ai_driven);
  // A wall has no motion of its own.
  EXPECT_EQ(f.other_speed, 0);
  EXPECT_GT(f.own_speed, 5);
  // The filter was set to layers 2 and 4, so layer 0 falls outside it.
  EXPECT_FALSE(f.other_layer_in_damage_filter()) << "walls are on layer 0";
}

}  // namespace
}  // namespace rr::testing

/*
 * Puts AI-driven cars into a practice arena and judges them by their target, state, speed and
 * position as frames run. Cars are spawned from templates through the vehicle kit and told apart
 * by tags set on the spawned objects. Collisions come back through the kit's handler, which tests
 * use to note a ram or a hit. The last part plays a whole scripted match and reduces the cars'
 * final poses to one number, to show that equal seeds and inputs give equal results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/physics/box_collider.hpp"
#include "platform/vehicle/vehicle_fixture.hpp"

namespace rr::testing {
namespace {

using AiDriverTest = VehicleFixture;

// The player's car gets no input and stays put. The AI starts pointing in different directions, so
// it must turn and find its way before it can ram.
TEST_F(AiDriverTest, ReachesAndRamsAParkedPlayerCarWithinFifteenSeconds) {
  struct Case {
    const char* name;
    Vec3 ai_at;
    float ai_yaw;
  };
  const Case cases[] = {
      {"facing away", {0, 1, -40}, 180},
      {"from the side", {-45, 1, 30}, 0},
      {"far corner", {45, 1, -45}, 90},
  };
  for (const Case& c : cases) {
    Engine e;
    build_practice_arena(e);
    auto& kit = VehicleKit::of(e);
    double rammed_at = -1;
    float ram_speed = 0;
    kit.set_collision_handler([&](const CarCollision& f) {
      // The negative start value means no ram yet, so only the first one is recorded and later
      // contacts cannot change its speed.
      if (f.ai_driven && f.other_tag == "Player" && rammed_at < 0) {
        rammed_at = e.time().time;
        ram_speed = f.own_speed;
      }
    });
    ObjectRef player = kit.spawn(make_car_template("p", {}), {0, 1, 30}, Quat::euler(0, 90, 0),
                                 {true, true, true});
    player->tag = "Player";
    ObjectRef ai = kit.spawn(make_car_template("ai", {}, {.ai_driven = true}), c.ai_at,
                             Quat::euler(0, c.ai_yaw, 0));
    ai->tag = "Rival";
    // Ends as soon as the handler has noted a ram, or after 15 s without one.
    run_until(e, 15, [&] { return rammed_at >= 0; });
    EXPECT_GE(rammed_at, 0) << c.name << ": never reached the player";
    EXPECT_GT(ram_speed, 8) << c.name << ": a ram, not a nudge";
    EXPECT_EQ(ai->get_component<AiDriver>()->target(), player) << c.name;
  }
}

// Checks the settings twice: as values on the driver component, and for the top speed also in how
// the car drives.
TEST_F(AiDriverTest, TakesItsDrivingFromTheCarTemplate) {
  CarSettings s;
  s.ai_aggression = 0.9f;
  s.ai_top_speed = 12;
  s.ai_back_off_seconds = 2.5f;
  s.ai_reaction_seconds = 0.35f;
  s.ai_brawl = 0.25f;
  CarController& ai = spawn_car({0, 1, -50}, 0, s, "Rival", true);
  spawn_car({0, 1, 50}, 90, {}, "Player");
  auto* driver = ai.get_component<AiDriver>();
  ASSERT_NE(driver, nullptr);
  // The driver's fields are read only after creation has been flushed.
  engine.flush_creation();
  EXPECT_FLOAT_EQ(driver->aggression, 0.9f);
  EXPECT_FLOAT_EQ(driver->top_speed, 12);
  EXPECT_FLOAT_EQ(driver->back_off_seconds, 2.5f);
  EXPECT_FLOAT_EQ(driver->think_interval, 0.35f);
  EXPECT_FLOAT_EQ(driver->brawl, 0.25f);
  float fastest = 0;
  // The condition never holds, so the full 5 s are run; it serves to sample the speed along the
  // way.
  run_until(engine, 5, [&] {
    fastest = std::max(fastest, ai.forward_speed());
    return false;
  });
  EXPECT_GT(fastest, 9);
  // Allows a short overshoot, up to 14.5 for a top speed of 12.
  EXPECT_LT(fastest, 12 + 2.5f) << "keeps to its own top speed";
}

// The rival is 20 units from the AI car and the player 90. With brawl 0 it still picks the player
// by tag; with brawl 1 the distance decides.
TEST_F(AiDriverTest, ABrawlerGoesForTheNearestCarWhateverItsTag) {
  struct Case {
    float brawl;
    bool goes_for_the_rival;
  };
  for (const Case& c : {Case{0, false}, Case{1, true}}) {
    Engine e;
    build_practice_arena(e);
    auto& kit = VehicleKit::of(e);
    ObjectRef player = kit.spawn(make_car_template("p", {}), {0, 1, 45}, {});
    player->tag = "Player";
    ObjectRef other = kit.spawn(make_car_template("other", {}), {0, 1, -25}, {});
    other->tag = "Rival";
    CarSettings s;
    s.ai_brawl = c.brawl;
    ObjectRef ai = kit.spawn(make_car_template("ai", s, {.ai_driven = true}), {0, 1, -45}, {});
    ai->tag = "Rival";
    // Gives the driver time to choose before it is asked for its target.
    run_for(e, 0.5f);
    ObjectRef target = ai->get_component<AiDriver>()->target();
    EXPECT_EQ(target, c.goes_for_the_rival ? other : player) << "brawl " << c.brawl;
    if (c.goes_for_the_rival) {
      // Its quarry gone, it looks again and takes the next nearest car.
      e.destroy(other);
      // Long enough for the driver to notice the loss and choose again.
      run_for(e, 1.5f);
      EXPECT_EQ(ai->get_component<AiDriver>()->target(), player);
    }
  }
}

TEST_F(AiDriverTest, BacksOutWhenStuckAgainstAWall) {
  // Nose in a corner, with its quarry behind the walls: going forward gets it nowhere.
  CarController& ai = spawn_car({56, 1, 56}, 45, {}, "Rival", true);
  // A plain object without a car: the tag alone makes it a quarry.
  ObjectRef bait = engine.create_object("bait");
  bait->tag = "Player";
  bait->set_position({75, 0, 75});
  auto* driver = ai.get_component<AiDriver>();
  bool reversed = false;
  run_until(engine, 6, [&] {
    // Once seen, the state stays noted, and the run ends right there so the next second shows the
    // backing out itself.
    reversed = reversed || driver->state() == AiDriver::State::Reversing;
    return reversed;
  });
  EXPECT_TRUE(reversed);
  run_for(engine, 1);
  EXPECT_LT(ai.forward_speed(), 0) << "backing out";
}

TEST_F(AiDriverTest, LeavesTheLaneOfAnOncomingTrain) {
  // A kinematic block runs along +x toward an AI car that stands in its lane.
  ObjectRef train = engine.create_object("Train");
  train->tag = "Train";
  train->set_position({-58, 1.5f, 0});
  // Turns the 12 unit long side, which lies along z, into the direction of travel along x.
  train->set_rotation(Quat::euler(0, 90, 0));
  train->add_component<BoxCollider>().size = {3, 3, 12};
  train->add_component<RigidBody>().is_kinematic = true;
  // The lane is tied to the train object and is given 2.5 as its width value, which the final
  // check uses again.
  kit().add_hazard_lane({train, 2.5f});
  // Starts half a unit off the middle of the lane, well inside it.
  CarController& ai = spawn_car({12, 1, 0.5f}, 90, {}, "Rival", true);
  bool hit = false;
  kit().set_collision_handler([&](const CarCollision& f) { hit = hit || f.other_tag == "Train"; });
  bool evaded = false;
  for (int i = 0; i < 60 * 3; ++i) {
    // At 30 units per second the train covers 90 units in 3 s, from x = -58 to 32, so it passes
    // the car's start at 12.
    train->set_position(train->position() + Vec3{30 * kFrame, 0, 0});
    engine.frame(kFrame);
    // Noted in any frame, because the driver may have left the state again by the end.
    evaded = evaded || ai.get_component<AiDriver>()->state() == AiDriver::State::Evading;
  }
  EXPECT_TRUE(evaded);
  EXPECT_FALSE(hit) << "the train found it";
  // The car's centre has to be more than 3.5 from the middle of the lane: 2.5 for the lane and 1
  // for the car's own body.
  EXPECT_GT(std::abs(ai.game_object().position().z), 2.5f + 1.0f) << "out of the lane";
}

// Positions and rotations of every car, bit for bit.
uint64_t hash_cars(const VehicleKit& kit) {
  uint64_t h = 1469598103934665603ull;
  for (auto& c : kit.cars()) {
    const GameObject& g = c->game_object();
    Vec3 p = g.position();
    Quat q = g.rotation();
    float parts[7] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
    for (float f : parts) {
      uint32_t bits;
      // Copies the bit pattern instead of converting the number, so even the smallest difference
      // in a float changes the hash.
      std::memcpy(&bits, &f, sizeof bits);
      // Multiplying after each XOR makes the order count, so the same values in another order of
      // cars give a different result.
      h = (h ^ bits) * 1099511628211ull;
    }
  }
  return h;
}

// Plays one match from a seed and returns the hash of the final poses. All that varies between
// calls is the seed and the length.
uint64_t scripted_match(uint64_t seed, float seconds) {
  Engine e;
  // Seeded before the first random placement is drawn.
  e.random().seed(seed);
  build_practice_arena(e);
  auto& kit = VehicleKit::of(e);
  auto input = std::make_shared<ManualInput>();
  kit.set_input_source(input);
  ObjectRef player = kit.spawn(make_car_template("p", {}), {0, 1, 0}, {}, {true, true, true});
  player->tag = "Player";
  for (int i = 0; i < 4; ++i) {
    // Braces fix the order of the draws: x first, then z, and after them the heading. With another
    // order one seed would give other places.
    Vec3 at{e.random().range(-50.0f, 50.0f), 1, e.random().range(-50.0f, 50.0f)};
    kit.spawn(make_car_template("ai", {}, {.ai_driven = true}), at,
              Quat::euler(0, e.random().range(0.0f, 360.0f), 0))
        ->tag = "Rival";
  }
  int frames = static_cast<int>(seconds / kFrame);
  for (int i = 0; i < frames; ++i) {
    // Taken from the frame index, so the script depends on no clock.
    float t = i * kFrame;
    // Full throttle all the way, steering that swings like a sine, and full brakes between 10 and
    // 11 s.
    input->state = {1, std::sin(t * 0.7f), t > 10 && t < 11 ? 1.0f : 0.0f};
    e.frame(kFrame);
  }
  return hash_cars(kit);
}

// The third match with another seed proves that the hash really depends on the outcome.
TEST(AiDeterminism, SameInputsAndSeedGiveTheSamePositionsAfterTwentySeconds) {
  uint64_t first = scripted_match(7, 20);
  EXPECT_EQ(first, scripted_match(7, 20));
  EXPECT_NE(first, scripted_match(8, 20)) << "the seed places the cars";
}

}  // namespace
}  // namespace rr::testing

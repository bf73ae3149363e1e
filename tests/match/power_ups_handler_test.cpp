/*
 * Checks when the handler places its two pickups and where they land. Timing is tested by running
 * frames until a pickup becomes active, over many random seeds; placement is tested by calling
 * ActivatePowerUp directly inside an engine step. The remaining tests take away spawn points or a
 * pickup and expect a log message with whatever can still be placed.
 */
#include "match/power_ups_handler.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "support/match_test_scene.hpp"

namespace rr {
namespace {

using testing::kFrame;

struct Spawner {
  Ref<PowerUpsHandler> handler;
  std::vector<ObjectRef> pickups;
  std::vector<ObjectRef> points;
};

// Index 0 is the health pickup and index 1 the missile, both here and in the handler's own list.
// That order matters, because the handler raises the two by different heights.
Spawner make_spawner(Engine& engine, std::vector<Vec3> places) {
  Spawner s;
  ObjectRef o = engine.create_object("PowerUps");
  auto& h = o->add_component<PowerUpsHandler>();
  for (const char* name : {"HealthPickup", "MissilePickup"}) {
    ObjectRef p = engine.create_object(name);
    // Pickups start switched off, so an active one proves that a placement has happened.
    p->set_active(false);
    h.powerUps.push_back(p);
    s.pickups.push_back(p);
  }
  for (size_t i = 0; i < places.size(); ++i) {
    ObjectRef point = engine.create_object("Spawn" + std::to_string(i));
    point->set_position(places[i]);
    h.spawnPoints.push_back(point);
    s.points.push_back(point);
  }
  engine.flush_creation();
  s.handler = h.ref<PowerUpsHandler>();
  return s;
}

// Runs frames until the object is active (or `limit` seconds pass); returns the time then.
double run_until_active(Engine& engine, ObjectRef o, float limit) {
  // The limit keeps a handler that never places anything from hanging the test; callers check the
  // active state to tell the two endings apart.
  double until = engine.time().time + limit;
  while (!o->active_self() && engine.time().time < until) engine.frame(kFrame);
  return engine.time().time;
}

TEST(PowerUpsHandler, FirstPlacementComesAfterAWholeNumberOfSecondsUpTo19ThenEvery15) {
  double earliest = 1e9, latest = -1;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Engine engine;
    // Seeded before the handler exists, so that a draw made while it starts up already depends on
    // this seed.
    engine.random().seed(seed);
    Spawner s = make_spawner(engine, {{0, 0, 0}, {10, 0, 0}});
    // The longest allowed wait is 19 s, so 25 s leaves room to see a placement that comes too
    // late.
    double first = run_until_active(engine, s.pickups[0], 25);
    ASSERT_TRUE(s.pickups[0]->active_self()) << "seed " << seed;
    // A timed call comes due on the first frame at or past its time.
    double whole = std::floor(first);
    // A first placement at 7 s may be seen up to one frame after 7.0, but no later; the fraction
    // above the whole second must therefore stay below a frame.
    EXPECT_LT(first - whole, kFrame + 1e-6) << "seed " << seed;
    EXPECT_LE(whole, 19) << "seed " << seed;
    earliest = std::min(earliest, whole);
    latest = std::max(latest, whole);

    // Without switching both off again, the next wait would end at once on the pickup still active
    // from the first placement.
    s.pickups[0]->set_active(false);  // collected
    s.pickups[1]->set_active(false);
    double second = run_until_active(engine, s.pickups[0], 16);
    EXPECT_TRUE(s.pickups[0]->active_self());
    EXPECT_TRUE(s.pickups[1]->active_self());
    EXPECT_NEAR(second - first, PowerUpsHandler::kPlacementInterval, kFrame + 1e-6);
  }
  // The wait is drawn, not fixed: forty draws from 0..19 do not all agree.
  EXPECT_LT(earliest, latest);
}

// With one point both pickups must share it, so the different raises are what keeps them from
// lying inside each other.
TEST(PowerUpsHandler, OneSpawnPointIsSharedHalfAUnitApartInHeight) {
  Engine engine;
  Spawner s = make_spawner(engine, {{4, 2, -7}});
  engine.run_step([&] { s.handler->ActivatePowerUp(); });
  Vec3 first = s.pickups[0]->position();
  Vec3 second = s.pickups[1]->position();
  EXPECT_EQ(first, (Vec3{4, 2 + PowerUpsHandler::kFirstRaise, -7}));
  EXPECT_EQ(second, (Vec3{4, 2 + PowerUpsHandler::kSecondRaise, -7}));
  EXPECT_FLOAT_EQ(first.y - second.y, 0.5f);
  EXPECT_TRUE(s.pickups[0]->active_self());
  EXPECT_TRUE(s.pickups[1]->active_self());
}

TEST(PowerUpsHandler, EveryPlacementLandsOnSomeSpawnPoint) {
  Engine engine;
  // The points are 20 or more apart, far beyond the raises, so a position can match only one of
  // them.
  std::vector<Vec3> places{{0, 0, 0}, {20, 0, 0}, {0, 0, 20}};
  Spawner s = make_spawner(engine, places);
  std::vector<bool> used(places.size(), false);
  // Thirty rounds of two pickups give 60 placements over three points, which makes it very
  // unlikely that a fair draw leaves one out.
  for (int i = 0; i < 30; ++i) {
    engine.run_step([&] { s.handler->ActivatePowerUp(); });
    for (size_t p = 0; p < 2; ++p) {
      Vec3 at = s.pickups[p]->position();
      float raise = p == 0 ? PowerUpsHandler::kFirstRaise : PowerUpsHandler::kSecondRaise;
      bool on_a_point = false;
      for (size_t k = 0; k < places.size(); ++k) {
        if (at == places[k] + Vec3{0, raise, 0}) {
          on_a_point = true;
          used[k] = true;
        }
      }
      EXPECT_TRUE(on_a_point) << "pickup " << p;
    }
  }
  for (size_t k = 0; k < places.size(); ++k) EXPECT_TRUE(used[k]) << "spawn point " << k;
}

TEST(PowerUpsHandler, WithoutSpawnPointsNothingIsPlaced) {
  Engine engine;
  // Listening starts before the spawner is built, so messages from its start are caught as well as
  // those from the call.
  LogCapture log;
  Spawner s = make_spawner(engine, {});
  engine.run_step([&] { s.handler->ActivatePowerUp(); });
  EXPECT_FALSE(s.pickups[0]->active_self());
  EXPECT_FALSE(s.pickups[1]->active_self());
  EXPECT_TRUE(log.contains("PowerUpsHandler: no spawnPoints; no pickup placed"));
  // With nowhere to place anything, no timed call may be left waiting.
  EXPECT_FALSE(s.handler->is_invoking("ActivatePowerUp"));
}

TEST(PowerUpsHandler, ASinglePickupIsPlacedAlone) {
  Engine engine;
  LogCapture log;
  Spawner s = make_spawner(engine, {{1, 0, 1}});
  // Shortens only the handler's list. The second object still exists, so the test can see that it
  // stays inactive.
  s.handler->powerUps.resize(1);
  engine.frame(kFrame);
  engine.run_step([&] { s.handler->ActivatePowerUp(); });
  EXPECT_TRUE(s.pickups[0]->active_self());
  EXPECT_FALSE(s.pickups[1]->active_self());
  EXPECT_TRUE(log.contains(
      "PowerUpsHandler: powerUps holds 1 pickups, needs 2; only those present are placed"));
}

}  // namespace
}  // namespace rr

/*
 * Covers the object that creates a single train at a randomly chosen spawn point and later keeps
 * sending that same train back to one. The train appears in the first frame, so the tests build
 * the spawner with its places first and then run a frame. Later runs are recognised by the train
 * standing exactly on a spawn point, which lasts only until its next frame of driving.
 */
#include "match/train_initer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/train_controller.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "support/match_test_scene.hpp"

namespace rr {
namespace {

using testing::kFrame;

Template train_template() {
  return Template("Train", [](GameObject& root) {
    root.add_component<AudioSource>();
    root.add_component<TrainController>();
  });
}

Ref<TrainIniter> make_initer(Engine& engine, const std::vector<Vec3>& places) {
  ObjectRef o = engine.create_object("Trains");
  auto& t = o->add_component<TrainIniter>();
  t.Train = train_template();
  for (size_t i = 0; i < places.size(); ++i) {
    ObjectRef p = engine.create_object("TrainSpawn" + std::to_string(i));
    p->set_position(places[i]);
    // Each point is turned 90 degrees further than the one before (0, 90, 180), so the train's
    // heading shows whether it copied the rotation of the chosen point.
    p->set_euler_angles({0, 90.0f * i, 0});
    t.SpawnPoint.push_back(p);
  }
  engine.flush_creation();
  return t.ref<TrainIniter>();
}

// Exact equality works because a new run copies the point's position, and a single frame of
// driving is enough to leave it.
bool at_spawn_point(const TrainIniter& t, const GameObject& train) {
  for (const ObjectRef& p : t.SpawnPoint)
    if (train.position() == p->position()) return true;
  return false;
}

// Runs until the train stands on a spawn point again; returns the time then (or -1).
double run_until_placed(Engine& engine, const TrainIniter& t, float limit) {
  double until = engine.time().time + limit;
  while (engine.time().time < until) {
    // The frame runs before the check. A train still standing on its point from the previous call
    // has driven off by then and is not counted twice.
    engine.frame(kFrame);
    if (at_spawn_point(t, *t.tempTrain)) return engine.time().time;
  }
  return -1;
}

TEST(TrainIniter, CreatesOneTrainFacingAlongARandomSpawnPoint) {
  Engine engine;
  Ref<TrainIniter> t = make_initer(engine, {{0, 0, 0}, {50, 0, 0}, {0, 0, 50}});
  engine.frame(kFrame);
  ASSERT_TRUE(t->tempTrain);
  ASSERT_GE(t->point, 0);
  ASSERT_LT(t->point, 3);
  GameObject& place = *t->SpawnPoint[t->point];
  GameObject& train = *t->tempTrain;
  EXPECT_LT(angle_between(train.rotation(), place.rotation()), 1e-3f);
  // It has already driven one frame along that heading.
  EXPECT_NEAR(distance(train.position(), place.position() + place.forward() * (30 * kFrame)), 0,
              1e-3f);
  EXPECT_EQ(engine.find_objects_of_type<TrainController>().size(), 1u);
  EXPECT_TRUE(TrainIniter::instance == t);
}

TEST(TrainIniter, FirstRepositioningComesTwentyFiveToTwentyNineSecondsIn) {
  double earliest = 1e9, latest = -1;
  // Every seed gets a fresh engine, which makes each random wait repeatable and independent of the
  // others.
  for (uint64_t seed = 1; seed <= 25; ++seed) {
    Engine engine;
    engine.random().seed(seed);
    Ref<TrainIniter> t = make_initer(engine, {{0, 0, 0}, {80, 0, 0}});
    engine.frame(kFrame);  // start: created and driving
    double started = engine.time().time;
    // The limit of 31 seconds lies beyond the longest wait of 29, so a result of -1 means that no
    // run came at all.
    double placed = run_until_placed(engine, *t, 31);
    ASSERT_GT(placed, 0) << "seed " << seed;
    double after = placed - started;
    // Placement is only noticed at the end of a frame, hence one frame of tolerance at both ends
    // of the range.
    EXPECT_GE(after, 25.0 - kFrame) << "seed " << seed;
    EXPECT_LE(after, 29.0 + kFrame) << "seed " << seed;
    earliest = std::min(earliest, after);
    latest = std::max(latest, after);
    EXPECT_TRUE(t->tempTrain->active_self());
    EXPECT_EQ(engine.find_objects_of_type<TrainController>().size(), 1u);
  }
  // A constant wait would also fit the range. A spread of over a second between seeds shows that
  // the wait is really drawn at random.
  EXPECT_GT(latest - earliest, 1.0);
}

TEST(TrainIniter, WithOneSpawnPointEveryRunStartsThere) {
  Engine engine;
  Ref<TrainIniter> t = make_initer(engine, {{7, 0, -3}});
  engine.frame(kFrame);
  for (int run = 0; run < 3; ++run) {
    ASSERT_GT(run_until_placed(engine, *t, 30), 0) << "run " << run;
    EXPECT_EQ(t->point, 0);
    EXPECT_EQ(t->tempTrain->position(), (Vec3{7, 0, -3}));
  }
}

TEST(TrainIniter, AHiddenTrainIsShownAgainAtItsNextRun) {
  Engine engine;
  Ref<TrainIniter> t = make_initer(engine, {{0, 0, 0}});
  engine.frame(kFrame);
  t->tempTrain->set_active(false);
  // Calling ActivateTrain directly starts the next run without sitting through the wait.
  engine.run_step([&] { t->ActivateTrain(); });
  EXPECT_TRUE(t->tempTrain->active_self());
}

TEST(TrainIniter, WithoutSpawnPointsThereIsNoTrain) {
  Engine engine;
  // The capture starts before the spawner is built, so it also holds a message logged during
  // creation or the first frame.
  LogCapture log;
  Ref<TrainIniter> t = make_initer(engine, {});
  engine.frame(kFrame);
  EXPECT_FALSE(t->tempTrain);
  EXPECT_TRUE(log.contains("TrainIniter: no SpawnPoint; no train run"));
  // Asking for a run by hand must also cope with having neither a point nor a train.
  engine.run_step([&] { t->ActivateTrain(); });
  EXPECT_EQ(engine.find_objects_of_type<TrainController>().size(), 0u);
}

}  // namespace
}  // namespace rr

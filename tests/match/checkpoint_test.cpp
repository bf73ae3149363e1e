/*
 * Feeds tagged cars straight into the checkpoint's trigger handler and checks what each contact
 * changes. A player contact raises the shared checkpoint count, updates the text and adds time,
 * while other cars only cause the sound and the move. The match scene must be built before the
 * checkpoint, because the count, the mission target and the panels belong to it.
 */
#include "match/checkpoint.hpp"

#include <gtest/gtest.h>

#include "support/match_test_scene.hpp"

namespace rr {
namespace {

using testing::build_match;
using testing::run_seconds;

class CheckpointTest : public ::testing::Test {
 protected:
  // Wires a checkpoint to its own timer, text, sound source and the given number of places; zero
  // gives an empty spawn list.
  void make(int places) {
    ObjectRef timer_object = engine.create_object("Timer");
    timer = timer_object->add_component<Countdown>().ref<Countdown>();
    ObjectRef o = engine.create_object("Checkpoint");
    auto& cp = o->add_component<CHECKPOINT>();
    cp.countDown = timer;
    cp.checkpoint = testing::make_text(engine, "CheckpointText");
    cp.audioSource = o->add_component<AudioSource>().ref<AudioSource>();
    for (int i = 0; i < places; ++i) {
      ObjectRef p = engine.create_object("Place" + std::to_string(i));
      // Places differ only in x (100, 110, 120 and so on) and share z 50 and a yaw of 45, so tests
      // can check a move without knowing which place was picked.
      p->set_position({100.0f + static_cast<float>(i) * 10, 0, 50});
      p->set_rotation(Quat::euler(0, 45, 0));
      cp.spawnpoint.push_back(p);
    }
    checkpoint = cp.ref<CHECKPOINT>();
    engine.flush_creation();
    engine.frame(testing::kFrame);  // start steps: the HUD resets the checkpoint count
  }
  ObjectRef car(const char* tag) {
    ObjectRef c = engine.create_object(tag);
    c->tag = tag;
    return c;
  }
  Engine engine;
  Ref<Countdown> timer;
  Ref<CHECKPOINT> checkpoint;
};

TEST_F(CheckpointTest, TagsItselfOnCreation) {
  build_match(engine);
  make(2);
  EXPECT_EQ(checkpoint->game_object().tag, "CHASEPOINT");
}

TEST_F(CheckpointTest, PlayerCountsAddsTimeAndMovesIt) {
  build_match(engine);
  make(3);
  float before = timer->timeLeft;
  checkpoint->on_trigger_enter(car("Player"));
  EXPECT_EQ(CustomGameManager::Instance().checkPoints, 1);
  EXPECT_EQ(checkpoint->checkpoint->text, "1");
  EXPECT_FLOAT_EQ(timer->timeLeft, before + 10);
  EXPECT_EQ(checkpoint->audioSource->plays(), 1);
  const Vec3 at = checkpoint->game_object().position();
  // spawncounter is the index of the place just used, so the check holds for whichever one was
  // chosen.
  EXPECT_EQ(at, checkpoint->spawnpoint[static_cast<size_t>(checkpoint->spawncounter)]->position());
}

TEST_F(CheckpointTest, AiContactMovesItWithoutCountingOrAddingTime) {
  build_match(engine);
  make(3);
  float before = timer->timeLeft;
  checkpoint->on_trigger_enter(car("Rival"));
  EXPECT_EQ(CustomGameManager::Instance().checkPoints, 0);
  EXPECT_EQ(checkpoint->checkpoint->text, "");
  EXPECT_EQ(timer->timeLeft, before);
  EXPECT_EQ(checkpoint->audioSource->plays(), 1) << "the sound plays for any contact";
  // Before the contact the object was not at z 50, so this shows that it moved.
  EXPECT_EQ(checkpoint->game_object().position().z, 50.0f);
  EXPECT_NEAR(checkpoint->game_object().euler_angles().y, 45.0f, 0.01f);
}

TEST_F(CheckpointTest, ReachingTheTargetCompletesTheLevel) {
  auto scene =
      build_match(engine, [](GameManager_687& gm) { gm.missiondata = testing::missions(5, 2); });
  make(2);
  checkpoint->on_trigger_enter(car("Player"));
  // One checkpoint of two is not the target. The wait outlasts the panel's one-second delay, so a
  // panel scheduled too early would be visible by now.
  run_seconds(engine, 1.2f);
  EXPECT_FALSE(scene.success_store->active_self());
  checkpoint->on_trigger_enter(car("Player"));
  run_seconds(engine, 1.2f);
  EXPECT_TRUE(scene.success_store->active_self());
}

TEST_F(CheckpointTest, NoPlacesLeavesItWhereItIs) {
  build_match(engine);
  make(0);
  checkpoint->game_object().set_position({1, 2, 3});
  checkpoint->on_trigger_enter(car("Player"));
  // An empty list skips the move only; the contact still counts.
  EXPECT_EQ(CustomGameManager::Instance().checkPoints, 1);
  EXPECT_EQ(checkpoint->game_object().position(), (Vec3{1, 2, 3}));
}

}  // namespace
}  // namespace rr

// What the match tells of itself, frame by frame, from a real match: each hit with its kind, its
// author and what it took; a wreck; pickups; a reload; a checkpoint; the train's approach; the
// objective and the one result.
#include "events/match_events.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "match/checkpoint.hpp"
#include "match/countdown.hpp"
#include "match/health_player.hpp"
#include "match/match_report.hpp"
#include "match/power_up_animation.hpp"
#include "match/ramming_rules.hpp"
#include "match/train_controller.hpp"
#include "platform/engine/engine.hpp"
#include "platform/weapons/damage_base.hpp"
#include "platform/weapons/explosion_damage.hpp"
#include "platform/weapons/launcher.hpp"
#include "platform/weapons/weapon_controller.hpp"
#include "progress/object_tags.hpp"
#include "scenario/scenario_runner.hpp"

namespace rr {
namespace {

// Collects the records of each frame in `told`. A test notes told.size() before it acts, lets
// frames pass, and then searches only from that index, which keeps earlier events out of the
// result.
class MatchEventsTest : public ::testing::Test {
 protected:
  // Runs `script`, collecting every frame's published records.
  void play(const std::string& script) {
    // A new runner replaces the previous one together with its engine, so pointers from an earlier
    // play() must not be used afterwards. `told` is not cleared here.
    runner = std::make_unique<scenario::ScenarioRunner>(
        [this](Engine& e) {
          scenario::scenario_game_setup(e);
          e.add_system(Stage::Observe,
                       [this](Engine& en) { told.push_back(MatchEvents::of(en).published()); });
        },
        out, err);
    ASSERT_EQ(runner->run_text(script, "events"), scenario::kPassed) << err.str();
  }
  // Valid only after play(), which creates the runner.
  Engine& engine() { return *runner->engine(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine().frame(1.0f / 60);
  }
  // Returns the first car with the tag that still has health, or null if there is none. Wrecked
  // cars are passed over, so a second call may give a different car.
  HealthPlayer* car(const char* tag) {
    for (HealthPlayer* h : engine().find_objects_of_type<HealthPlayer>())
      if (h->game_object().tag == tag && h->CurrentHealth > 0) return h;
    return nullptr;
  }
  // Every record of one kind told since `from`.
  template <class R>
  std::vector<R> all(std::vector<R> MatchFrameRecords::*member, size_t from = 0) const {
    // `member` picks the kind of record. The lists are joined in frame order, and nothing is
    // returned when `from` equals the current size.
    std::vector<R> out;
    for (size_t i = from; i < told.size(); ++i)
      out.insert(out.end(), (told[i].*member).begin(), (told[i].*member).end());
    return out;
  }
  std::ostringstream out, err;
  std::unique_ptr<scenario::ScenarioRunner> runner;
  std::vector<MatchFrameRecords> told;
};

TEST_F(MatchEventsTest, each_hit_tells_its_kind_its_author_and_what_it_took) {
  play("pref int Level 4\nload GamePlay_687\nadvance 1\n");
  HealthPlayer* rival = car(kRivalTag);
  HealthPlayer* player = car(kPlayerTag);
  ASSERT_TRUE(rival && player);
  ObjectRef shooter = player->object_ref();

  // `deal` causes the hit and is called inside the loop, one frame before its records are read.
  // `by_player` is false for the plain script damage, which names no author.
  struct Case {
    const char* name;
    std::function<void()> deal;
    HitKind kind;
    bool by_player;  // else: by the train or nobody
    int amount;
  };
  // The weapon sits on the player's own car and names it as owner, which is what lets the hit be
  // traced back to the shooter.
  DamageBase* weapon = &shooter->add_component<DamageBase>();
  weapon->owner = shooter;
  const Case cases[] = {
      {"a missile", [&] { weapon->deliver(rival->game_object(), 7); }, HitKind::Weapon, true, 7},
      {"a blast", [&] { weapon->deliver(rival->game_object(), 6, DamageKind::Blast); },
       HitKind::Explosion, true, 6},
      {"a ram", [&] { rival->take_hit(9, HitKind::Ram, shooter); }, HitKind::Ram, true, 9},
      {"a script", [&] { rival->ApplyDamagPlayer(5); }, HitKind::Other, false, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    size_t from = told.size();
    c.deal();
    frames(1);
    std::vector<HitRecord> hits = all(&MatchFrameRecords::hits, from);
    // The match is running and other hits may fall in the same frame, so the right one is found by
    // its target.
    auto mine = std::find_if(hits.begin(), hits.end(),
                             [&](const HitRecord& h) { return h.target == rival->object_ref(); });
    ASSERT_NE(mine, hits.end());
    EXPECT_EQ(mine->kind, c.kind);
    EXPECT_EQ(mine->amount, c.amount);
    EXPECT_EQ(mine->by == shooter, c.by_player);
    EXPECT_FALSE(mine->on_player);
  }
  // The train's own hit, on the player.
  TrainController* train = engine().find_object_of_type<TrainController>();
  ASSERT_TRUE(train);
  size_t from = told.size();
  int before = player->CurrentHealth;
  player->take_hit(TrainController::kDamage, HitKind::Train, train->object_ref());
  frames(1);
  std::vector<HitRecord> hits = all(&MatchFrameRecords::hits, from);
  auto on_player = std::find_if(hits.begin(), hits.end(),
                                [](const HitRecord& h) { return h.kind == HitKind::Train; });
  ASSERT_NE(on_player, hits.end());
  EXPECT_TRUE(on_player->on_player);
  // Compared with the health really lost, not with the damage asked for.
  EXPECT_EQ(on_player->amount, before - player->CurrentHealth);
  EXPECT_EQ(on_player->by, train->object_ref());

  // A wreck tells only what the car still had, once.
  from = told.size();
  // What remains after the four cases took 7 + 6 + 9 + 5 = 27. The blow of 1000 goes far beyond
  // it, and the record must give only this remainder.
  int left = rival->CurrentHealth;
  // The reference is copied before the blow, so the records can be matched without touching the
  // rival afterwards.
  ObjectRef wrecked = rival->object_ref();
  rival->ApplyDamagPlayer(1000);
  // Two frames are run so that a wreck told a second time on the next frame would show up in the
  // count.
  frames(2);
  hits = all(&MatchFrameRecords::hits, from);
  auto last = std::find_if(hits.begin(), hits.end(),
                           [&](const HitRecord& h) { return h.target == wrecked; });
  ASSERT_NE(last, hits.end());
  EXPECT_EQ(last->amount, left);
  std::vector<WreckRecord> wrecks = all(&MatchFrameRecords::wrecks, from);
  EXPECT_EQ(std::count_if(wrecks.begin(), wrecks.end(),
                          [&](const WreckRecord& w) { return w.car == wrecked; }),
            1);
}

TEST_F(MatchEventsTest, pickups_reloads_and_checkpoints_are_told) {
  // The player is damaged first, so that the health pickup has something to restore and its amount
  // is above 0.
  play("load GamePlay_687\nadvance 1\ndamage Player 40\nadvance 0.2\n");
  HealthPlayer* player = car(kPlayerTag);
  ASSERT_TRUE(player);
  size_t from = told.size();
  // A pickup's trigger, as the car drives through it.
  for (PowerUpAnimation* pickup : engine().find_objects_of_type<PowerUpAnimation>(true))
    if (pickup->game_object().tag == kHealthTag) {
      // The trigger is called directly, which spares the test from driving the car there. One
      // health pickup is enough, hence the break.
      pickup->on_trigger_enter(player->object_ref());
      break;
    }
  frames(1);
  std::vector<PickupRecord> pickups = all(&MatchFrameRecords::pickups, from);
  ASSERT_FALSE(pickups.empty());
  EXPECT_EQ(pickups[0].kind, PickupKind::Health);
  EXPECT_TRUE(pickups[0].by_player);
  EXPECT_GT(pickups[0].amount, 0);

  auto* weapons = player->get_component<WeaponController>();
  ASSERT_TRUE(weapons && weapons->current());
  // One round is fired first, so the launcher is no longer full when the reload starts.
  weapons->launch(0);
  frames(30);
  from = told.size();
  weapons->current()->reloading = true;
  // Waits frame by frame for at most 480 frames, which is 8 s, and stops as soon as a reload is
  // told.
  for (int i = 0; i < 60 * 8 && all(&MatchFrameRecords::reloads, from).empty(); ++i) frames(1);
  std::vector<ReloadRecord> reloads = all(&MatchFrameRecords::reloads, from);
  ASSERT_EQ(reloads.size(), 1u);
  EXPECT_EQ(reloads[0].weapon, weapons->current()->game_object().name);
  EXPECT_EQ(reloads[0].car, player->object_ref());

  from = told.size();
  CHECKPOINT* checkpoint = engine().find_object_of_type<CHECKPOINT>();
  ASSERT_TRUE(checkpoint);
  // One pass gives 1 of the 3 needed, and the same count has to appear in the objective.
  checkpoint->on_trigger_enter(player->object_ref());
  frames(1);
  std::vector<CheckpointRecord> passed = all(&MatchFrameRecords::checkpoints, from);
  ASSERT_EQ(passed.size(), 1u);
  EXPECT_EQ(passed[0].passed, 1);
  EXPECT_EQ(passed[0].needed, 3);
  // The objective is a standing state that can be read at any time, unlike the records, which
  // belong to a single frame.
  const std::optional<ObjectiveRecord>& objective = MatchEvents::of(engine()).objective();
  ASSERT_TRUE(objective);
  EXPECT_EQ(objective->checkpoints_passed, 1);
  EXPECT_EQ(objective->text, "destroy 1 car or pass 3 checkpoints");
}

TEST_F(MatchEventsTest, the_train_warns_enters_and_leaves_once_per_approach) {
  play("load GamePlay_687\nframes 2\n");
  std::vector<TrainPhase> phases;
  // 3600 frames make one minute of play. One frame at a time is run, so each phase is taken down
  // in the order it was told.
  for (int i = 0; i < 60 * 60; ++i) {
    size_t from = told.size();
    frames(1);
    for (const TrainRecord& t : all(&MatchFrameRecords::trains, from)) {
      phases.push_back(t.phase);
      if (t.phase == TrainPhase::Warning) {
        EXPECT_LE(t.seconds_to_arena, kTrainWarningSeconds);
        // The warning has to come as the train crosses the limit: at most kTrainWarningSeconds
        // away and less than 0.1 s below it.
        EXPECT_GT(t.seconds_to_arena, kTrainWarningSeconds - 0.1f) << "as it comes on";
      }
    }
  }
  // The match may start with the train already near: from its next approach on.
  auto first = std::find(phases.begin(), phases.end(), TrainPhase::Warning);
  // Drops whatever came before the first warning. If there was none, the list ends up empty and
  // the size check below fails before any element is read.
  phases.erase(phases.begin(), first);
  ASSERT_GE(phases.size(), 3u);
  EXPECT_EQ(phases[0], TrainPhase::Warning);
  EXPECT_EQ(phases[1], TrainPhase::Crossing);
  EXPECT_EQ(phases[2], TrainPhase::Gone);
}

TEST_F(MatchEventsTest, the_result_is_told_once_with_why_it_was_lost) {
  struct Case {
    const char* name;
    bool wreck;  // else the clock runs out
    LossReason reason;
  };
  for (Case c :
       {Case{"wrecked", true, LossReason::Wrecked}, Case{"time", false, LossReason::TimeUp}}) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, or the result of the first match would be counted in the second.
    told.clear();
    play("load GamePlay_687\nadvance 1\n");
    if (c.wreck) {
      car(kPlayerTag)->ApplyDamagPlayer(1000);
    } else {
      Countdown* clock = engine().find_object_of_type<Countdown>();
      ASSERT_TRUE(clock);
      // Half a second is left on the clock, and the 180 frames below last 3 s, so time runs out
      // with room to spare.
      clock->timeLeft = 0.5f;
    }
    frames(180);
    int results = 0;
    // Counts over all frames, since a result repeated on a later frame would be wrong even with
    // the right reason.
    for (const MatchFrameRecords& r : told)
      if (r.result) {
        ++results;
        EXPECT_FALSE(r.result->won);
        EXPECT_EQ(r.result->reason, c.reason);
      }
    EXPECT_EQ(results, 1);
    // Told in one frame only, the result can still be read from MatchEvents later.
    ASSERT_TRUE(MatchEvents::of(engine()).result());
  }
}

// Each count picks its own singular or plural, and a target of 0 drops its half together with the
// "or".
TEST(MatchReport, the_objective_in_words) {
  EXPECT_EQ(objective_text(1, 3), "destroy 1 car or pass 3 checkpoints");
  EXPECT_EQ(objective_text(4, 1), "destroy 4 cars or pass 1 checkpoint");
  EXPECT_EQ(objective_text(0, 5), "pass 5 checkpoints");
  EXPECT_EQ(objective_text(2, 0), "destroy 2 cars");
}

}  // namespace
}  // namespace rr

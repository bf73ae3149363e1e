// What the match watch tells the player, from a real match driven by scenario lines: hits with
// their damage, the wreck message, pickup messages, the shake after a big hit, the train's
// warning, the objective and why a match was lost.
#include "app/render/match_watch.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "match/countdown.hpp"
#include "match/health_player.hpp"
#include "match/power_up_animation.hpp"
#include "platform/engine/engine.hpp"
#include "platform/weapons/launcher.hpp"
#include "platform/weapons/weapon_controller.hpp"
#include "scenario/scenario_runner.hpp"

namespace rr::app {
namespace match_watch_test {

class MatchWatchTest : public ::testing::Test {
 protected:
  // Runs `script` with the watch seeing every frame.
  void play(const std::string& script) {
    runner = std::make_unique<scenario::ScenarioRunner>(
        [this](Engine& e) {
          scenario::scenario_game_setup(e);
          e.add_system(Stage::Observe, [this](Engine& en) { watch.update(en, en.time().delta); });
        },
        out, err);
    ASSERT_EQ(runner->run_text(script, "watch"), scenario::kPassed) << err.str();
  }
  Engine& engine() { return *runner->engine(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine().frame(1.0f / 60);
  }
  HealthPlayer* car(const char* tag) {
    for (HealthPlayer* h : engine().find_objects_of_type<HealthPlayer>())
      if (h->game_object().tag == tag) return h;
    return nullptr;
  }
  bool said(const std::string& text) const {
    return std::any_of(watch.messages().begin(), watch.messages().end(),
                       [&](const MatchWatch::Message& m) { return m.text == text; });
  }
  std::ostringstream out, err;
  std::unique_ptr<scenario::ScenarioRunner> runner;
  MatchWatch watch;
};

TEST_F(MatchWatchTest, a_hit_on_a_rival_shows_its_damage_and_a_wreck_says_so) {
  play("pref int Level 4\nload GamePlay_687\nadvance 1\ndamage Rival 23\nframes 1\n");
  ASSERT_TRUE(watch.in_match());
  ASSERT_EQ(watch.rivals().size(), 4u);
  ASSERT_EQ(watch.hits().size(), 1u);
  EXPECT_EQ(watch.hits()[0].amount, 23);
  EXPECT_FALSE(watch.hits()[0].on_player);
  EXPECT_FALSE(said(MatchWatch::kWrecked));
  auto hit = std::find_if(watch.rivals().begin(), watch.rivals().end(),
                          [](const MatchWatch::Car& c) { return c.hit_age == 0; });
  ASSERT_NE(hit, watch.rivals().end()) << "the car that was hit flashes";
  EXPECT_EQ(hit->full - hit->health, 23);
  car("Rival")->ApplyDamagPlayer(1000);
  frames(2);
  EXPECT_TRUE(said(MatchWatch::kWrecked));
  EXPECT_EQ(watch.rivals().size(), 3u);
  frames(180);
  // The rivals fight on meanwhile (on this level they ram one another too): whatever is shown
  // now came up during the wait; the hit and the wreck from before it are gone.
  for (const MatchWatch::Message& m : watch.messages())
    EXPECT_LT(m.age, 3.0f) << "messages go after a few seconds: " << m.text;
  for (const MatchWatch::Hit& h : watch.hits()) EXPECT_LT(h.age, 3.0f) << h.amount;
}

TEST_F(MatchWatchTest, big_hits_to_the_player_shake_the_view_and_small_ones_do_not) {
  struct Case {
    int damage;
    bool shakes;
  };
  for (Case c : {Case{5, false}, Case{MatchWatch::kBigHit - 1, false},
                 Case{MatchWatch::kBigHit, true}, Case{40, true}}) {
    watch.reset();
    play("load GamePlay_687\nadvance 1\ndamage Player " + std::to_string(c.damage) +
         "\nframes 1\n");
    SCOPED_TRACE(c.damage);
    ASSERT_TRUE(watch.player());
    EXPECT_EQ(watch.player()->hit_age, 0);
    EXPECT_EQ(watch.shake() > 0, c.shakes);
    ASSERT_FALSE(watch.hits().empty());
    EXPECT_TRUE(watch.hits().back().on_player);
  }
}

TEST_F(MatchWatchTest, pickups_say_what_they_gave) {
  play("load GamePlay_687\nadvance 1\ndamage Player 40\nadvance 0.5\n");
  EXPECT_FALSE(said(MatchWatch::kHealth));
  // The car drives through a health pickup.
  for (PowerUpAnimation* pickup : engine().find_objects_of_type<PowerUpAnimation>(true))
    if (pickup->game_object().tag == std::string("Health")) {
      pickup->on_trigger_enter(car("Player")->object_ref());
      break;
    }
  frames(2);
  EXPECT_TRUE(said(MatchWatch::kHealth));
  EXPECT_FALSE(said(MatchWatch::kReloaded));
  ASSERT_FALSE(watch.weapon().empty()) << "the player's weapon is named";
  int full = watch.ammo_max();
  EXPECT_EQ(watch.ammo(), full);
  auto* weapons = car("Player")->get_component<WeaponController>();
  ASSERT_TRUE(weapons && weapons->current());
  weapons->launch(0);
  frames(40);
  EXPECT_EQ(watch.ammo(), full - 1);
  EXPECT_FALSE(said(MatchWatch::kReloaded));
  weapons->current()->reloading = true;  // what a missile pickup does
  // The refill comes one reload time after the last dry moment (or the match's start).
  for (int i = 0; i < 60 * 8 && watch.ammo() < full; ++i) frames(1);
  EXPECT_EQ(watch.ammo(), full);
  EXPECT_TRUE(said(MatchWatch::kReloaded));
}

TEST_F(MatchWatchTest, the_train_warns_before_it_reaches_the_arena_and_while_it_crosses) {
  play("load GamePlay_687\nframes 2\n");
  ASSERT_TRUE(watch.train());
  ASSERT_FALSE(watch.tracks().empty());
  bool warned_ahead = false, warned_inside = false, quiet = false;
  float first_warning = -1;
  for (int i = 0; i < 60 * 30; ++i) {
    runner->engine()->frame(1.0f / 60);
    const auto& t = watch.train();
    ASSERT_TRUE(t);
    if (!t->warning) {
      quiet = true;
      EXPECT_GT(t->seconds_to_arena, MatchWatch::kWarningSeconds - 0.1f);
      continue;
    }
    if (t->seconds_to_arena > 0) {
      warned_ahead = true;
      if (first_warning < 0) first_warning = t->seconds_to_arena;
    } else {
      warned_inside = true;
    }
  }
  EXPECT_TRUE(warned_ahead);
  EXPECT_TRUE(warned_inside);
  EXPECT_TRUE(quiet) << "no warning while the train is far off";
}

// A level's tile tells what its cheapest win pays, money written the front end's one way.
TEST(MatchWatchWin, the_least_win_is_the_mission_reward_and_the_cheaper_target) {
  struct Case {
    int cars, checkpoints, reward;
    const char* text;
  };
  const Case cases[] = {
      {1, 3, 1000, "win $ 1,060+"},   // three checkpoints (60) beat a wreck (200)
      {8, 12, 1000, "win $ 1,240+"},  // twelve checkpoints (240) beat eight wrecks (1,600)
      {1, 20, 1000, "win $ 1,200+"},  // one wreck (200) beats twenty checkpoints (400)
      {0, 5, 1000, "win $ 1,100+"},   // no cars to wreck: only the checkpoints
      {3, 0, 2500, "win $ 3,100+"},   // no checkpoints: only the wrecks
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchWatch::least_win_text(c.cars, c.checkpoints, c.reward), c.text)
        << c.cars << " cars, " << c.checkpoints << " checkpoints";
}

TEST_F(MatchWatchTest, the_objective_and_why_a_match_was_lost) {
  play("load GamePlay_687\nadvance 1\n");
  EXPECT_EQ(watch.objective(), "destroy 1 car or pass 3 checkpoints");
  EXPECT_TRUE(watch.failure().empty());
  car("Player")->ApplyDamagPlayer(1000);
  frames(120);
  EXPECT_EQ(watch.failure(), "your car was wrecked");
  watch.reset();
  play("load GamePlay_687\nadvance 1\n");
  Countdown* clock = runner->engine()->find_object_of_type<Countdown>();
  ASSERT_TRUE(clock);
  clock->timeLeft = 0.5f;
  frames(180);
  EXPECT_TRUE(watch.player()) << "the car is still there";
  EXPECT_EQ(watch.failure(), "time's up");
}

}  // namespace match_watch_test
}  // namespace rr::app

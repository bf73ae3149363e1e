/*
 * Checks launchers and the weapon controller that selects among them. The firing and reloading
 * rules are written as a table of timed scripts: one parameterised test builds a car with a gun
 * from a script's configuration, runs frames up to the time of each step, then shoots, imitates a
 * pickup or compares state. Time only moves forward, so the steps of a script must be listed in
 * rising order. Separate tests cover the reload progress value and how the controller finds,
 * selects and fires its launchers.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/audio.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/ui.hpp"
#include "platform/weapons/launcher.hpp"
#include "platform/weapons/weapon_controller.hpp"

namespace rr::testing {
namespace {

// Frames of an eighth of a second keep the clock exact, so interval edges are testable.
constexpr float kStep = 0.125f;

// One timed step of a script, with the time in seconds on the engine clock. Steps may share a
// time: shoot(1, true) followed by expect(1, 2) looks at the launcher right after the shot, before
// another frame has run. An optional left empty means that value is not compared.
struct Op {
  enum Kind { Shoot, Pickup, Expect };
  Op(double when, Kind what) : at(when), kind(what) {}
  double at;
  Kind kind;
  bool fires = false;                 // Shoot: whether a shot leaves
  std::optional<int> ammo;            // Expect
  std::optional<bool> button;         // Expect: fire button interactable
  std::optional<bool> reloading;      // Expect
  std::optional<double> wait_start;   // Expect: reload-wait start
  std::optional<int> reloaded_plays;  // Expect: reloaded sounds played
};

struct Config {
  int ammo = 3, ammo_max = 3;
  bool infinite = false;
  float interval = 0.5f;
  bool bullet_finish = true;
  float reload_time = 2;
};

// The name is also turned into the GoogleTest name, so names must still differ after their spaces
// and punctuation have become underscores.
struct Case {
  const char* name;
  Config config;
  std::vector<Op> ops;
};

// The second argument is the result that shoot() must return at that moment, so a refused shot is
// scripted as explicitly as a successful one.
Op shoot(double at, bool fires) {
  Op op{at, Op::Shoot};
  op.fires = fires;
  return op;
}
Op pickup(double at) {
  return Op{at, Op::Pickup};
}
// Passing {} skips a value in the middle of the list: expect(3.5, {}, true, false) checks the
// button and the reloading flag but not the ammunition.
Op expect(double at, std::optional<int> ammo, std::optional<bool> button = {},
          std::optional<bool> reloading = {}, std::optional<double> wait_start = {},
          std::optional<int> plays = {}) {
  Op op{at, Op::Expect};
  op.ammo = ammo;
  op.button = button;
  op.reloading = reloading;
  op.wait_start = wait_start;
  op.reloaded_plays = plays;
  return op;
}

// The table is a local static, built on first use, so its size and names are ready whenever
// GoogleTest expands the suite, and references into it stay valid for the whole run.
const std::vector<Case>& cases() {
  // The two time limits treat equality differently. After a shot at 1 with an interval of 0.5, a
  // try at 1.5 is refused and one at 1.625 succeeds. A reload is complete at exactly its duration:
  // in the last case the launcher is dry, so the wait start moves with the clock up to the pickup
  // at 3, and 3 + 4 gives a refill at 7. With ammunition left the wait start stays at 0, so a
  // pickup at 5 is already past 2 seconds and refills on the next frame.
  static const std::vector<Case> all = {
      {"a shot uses one unit", {}, {shoot(1, true), expect(1, 2)}},
      {"within the interval nothing leaves",
       {},
       {shoot(1, true), shoot(1.25, false), shoot(1.625, true), expect(1.625, 1)}},
      {"exactly the interval is not more than it",
       {},
       {shoot(1, true), shoot(1.5, false), shoot(1.625, true)}},
      {"below one unit nothing happens", {.ammo = 0}, {shoot(1, false), expect(1, 0)}},
      {"infinite ammunition never runs dry nor greys the button",
       {.ammo = 0, .infinite = true},
       {shoot(1, true), shoot(2, true), shoot(3, true), expect(3.5, {}, true, false),
        shoot(4, true)}},
      {"running dry greys the button the frame after the last shot",
       {.ammo = 1},
       {expect(0.5, 1, true), shoot(1, true), expect(1, 0, true), expect(1.125, 0, false)}},
      {"without BulletFinish the button stays",
       {.ammo = 1, .bullet_finish = false},
       {shoot(1, true), expect(2, 0, true)}},
      {"while dry the reload-wait start follows the clock",
       {.ammo = 0},
       {expect(3, 0, false, false, 3.0), expect(4.5, 0, false, false, 4.5)}},
      {"no reload starts by itself", {.ammo = 0}, {expect(20, 0, false, false)}},
      {"a pickup on a dry launcher refills one reload time later",
       {.ammo = 0},
       {pickup(5), expect(5, 0, {}, true), expect(6.875, 0, {}, true, {}, 0), shoot(6.875, false),
        expect(7.125, 3, {}, false, {}, 1), shoot(7.125, true)}},
      {"a pickup with ammunition left refills at once when a reload time has passed",
       {.ammo = 2},
       {pickup(5), expect(5.125, 3, {}, false, 0.0, 1)}},
      {"a pickup long after running dry still waits a whole reload time",
       {.ammo = 1, .reload_time = 4},
       {shoot(1, true), pickup(3), expect(6.875, 0, {}, true), expect(7, 3, {}, false)}},
  };
  return all;
}

// The parameter is an index into cases(), which lets the test body and the name generator look up
// the same entry.
class LauncherRules : public ::testing::TestWithParam<size_t> {};

TEST_P(LauncherRules, FollowTheFiringAndReloadingRules) {
  const Case& c = cases()[GetParam()];
  Engine e;
  ObjectRef button_obj = e.create_object("FireButton");
  auto& button = button_obj->add_component<Button>();
  ObjectRef car = e.create_object("car");
  auto& controller = car->add_component<WeaponController>();
  controller.fire_button = button_obj;
  ObjectRef gun = e.create_object("gun", car);
  auto& l = gun->add_component<Launcher>();
  auto& sound = gun->add_component<AudioSource>();
  l.ammo = c.config.ammo;
  l.ammo_max = c.config.ammo_max;
  l.infinite_ammo = c.config.infinite;
  l.fire_interval = c.config.interval;
  l.BulletFinish = c.config.bullet_finish;
  l.reload_time = c.config.reload_time;
  l.reloaded_sound = "reloaded";
  // The fields are set before the pending creation is flushed, so the launcher starts with the
  // values of the case and not with its own defaults.
  e.flush_creation();
  int shots = 0;
  // Frames run until the clock reaches the step's time. The tiny tolerance keeps a rounding
  // difference from costing an extra frame, and a step whose time is already reached runs at once.
  for (const Op& op : c.ops) {
    while (e.time().time + 1e-9 < op.at) e.frame(kStep);
    std::string where = std::string(c.name) + " @" + std::to_string(op.at);
    switch (op.kind) {
      case Op::Shoot:
        EXPECT_EQ(l.shoot(), op.fires) << where;
        shots += op.fires ? 1 : 0;
        break;
      case Op::Pickup:
        // What a missile pickup does: the button comes back and the launcher reloads.
        button.interactable = true;
        // Setting the flag does not refill anything by itself; the launcher does that during a
        // later frame, once the wait is over.
        l.reloading = true;
        break;
      case Op::Expect: {
        if (op.ammo) {
          EXPECT_EQ(l.ammo, *op.ammo) << where;
        }
        if (op.button) {
          EXPECT_EQ(button.interactable, *op.button) << where;
        }
        if (op.reloading) {
          EXPECT_EQ(l.reloading, *op.reloading) << where;
        }
        if (op.wait_start) {
          EXPECT_DOUBLE_EQ(l.reload_wait_start, *op.wait_start) << where;
        }
        if (op.reloaded_plays) {
          EXPECT_EQ(sound.plays(), *op.reloaded_plays) << where;
        }
        break;
      }
    }
  }
  // The total comes from the expected shots, so this also catches a launcher that counts a shot it
  // refused.
  EXPECT_EQ(l.shots_fired(), shots) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, LauncherRules, ::testing::Range<size_t>(0, cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           std::string n = cases()[info.param].name;
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter name. The cast is needed because isalnum is undefined for
                           // negative char values.
                           for (char& ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST(LauncherReload, ProgressCountsDownToZero) {
  Engine e;
  ObjectRef gun = e.create_object("gun");
  auto& l = gun->add_component<Launcher>();
  l.ammo = 0;
  l.reload_time = 2;
  e.flush_creation();
  while (e.time().time < 1) e.frame(kStep);
  l.reloading = true;
  // The launcher was dry until now, so the wait start has followed the clock to 1. One frame later
  // the progress is (1 + 2 - 1.125) / 2 = 0.9375, the share of the reload still to go.
  double start = l.reload_wait_start;
  e.frame(kStep);
  EXPECT_FLOAT_EQ(l.reload_progress, static_cast<float>((start + 2 - e.time().time) / 2));
  while (l.reloading) e.frame(kStep);
  EXPECT_LE(l.reload_progress, 0.0f);
  EXPECT_EQ(l.ammo, l.ammo_max);
}

TEST(WeaponControllerTest, LaunchSetsTheIndexAndShootsThatLauncher) {
  Engine e;
  ObjectRef car = e.create_object("car");
  auto& wc = car->add_component<WeaponController>();
  std::vector<Launcher*> guns;
  for (int i = 0; i < 3; ++i)
    guns.push_back(&e.create_object("gun", car)->add_component<Launcher>());
  e.flush_creation();
  ASSERT_EQ(wc.launchers.size(), 3u) << "found on the children";
  EXPECT_TRUE(wc.launch(1));
  EXPECT_EQ(wc.current_weapon, 1);
  EXPECT_EQ(guns[1]->shots_fired(), 1);
  EXPECT_EQ(guns[0]->shots_fired(), 0);
  EXPECT_EQ(wc.current(), guns[1]);

  LogCapture log;
  EXPECT_FALSE(wc.launch(7));
  // The index is stored even when no launcher exists there, so current() has to cope with an index
  // beyond the list and returns null.
  EXPECT_EQ(wc.current_weapon, 7);
  EXPECT_EQ(wc.current(), nullptr);
  EXPECT_TRUE(log.contains("WeaponController: no launcher at index 7 of 3"));
}

TEST(WeaponControllerTest, SwitchCyclesAndWraps) {
  struct Case {
    int launchers;
    std::vector<int> sequence;
  };
  // With one launcher the index wraps back to 0 on each switch. With none it must stay at 0 too, a
  // case where taking the remainder by the launcher count would divide by zero.
  for (const Case& c : {Case{3, {1, 2, 0, 1}}, Case{1, {0, 0}}, Case{0, {0, 0}}}) {
    Engine e;
    ObjectRef car = e.create_object("car");
    auto& wc = car->add_component<WeaponController>();
    for (int i = 0; i < c.launchers; ++i) e.create_object("gun", car)->add_component<Launcher>();
    e.flush_creation();
    for (int expected : c.sequence) {
      wc.switch_weapon();
      EXPECT_EQ(wc.current_weapon, expected) << c.launchers << " launchers";
    }
  }
}

TEST(WeaponControllerTest, ALauncherRemovedFromTheListIsSkippedSafely) {
  Engine e;
  ObjectRef car = e.create_object("car");
  auto& wc = car->add_component<WeaponController>();
  ObjectRef gun = e.create_object("gun", car);
  gun->add_component<Launcher>();
  e.flush_creation();
  // The gun is destroyed after the controller has found it, so the controller must notice that the
  // object is gone instead of using a stale pointer.
  e.destroy_immediate(gun);
  EXPECT_EQ(wc.current(), nullptr);
  EXPECT_FALSE(wc.launch(0));
}

}  // namespace
}  // namespace rr::testing

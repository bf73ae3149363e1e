// The demo's autopilot on the practice arena: it drives the registered player car through the
// vehicle package's input source, against parked "Rival" cars that do not move.
#include "scenario/demo_autopilot.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "match/hazard_config.hpp"
#include "match/health_player.hpp"
#include "match/player_armament.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/vehicle/vehicle_fixture.hpp"
#include "platform/weapons/launcher.hpp"
#include "platform/weapons/weapon_controller.hpp"
#include "scenes/scene_catalog.hpp"

namespace rr::scenario {
namespace {

using rr::testing::run_until;
using Mode = DemoAutopilot::Mode;

// One autopilot object serves both as the kit's input source and as the target of read(), so
// mode() and goal_object() describe the same driver whether a test steps the engine or only reads
// input.
class AutopilotTest : public rr::testing::VehicleFixture {
 protected:
  // The base SetUp comes first because the lines after it use the fixture's engine and kit.
  void SetUp() override {
    VehicleFixture::SetUp();
    autopilot = std::make_shared<DemoAutopilot>(engine);
    kit().set_input_source(autopilot);
  }

  // The flush completes the car's creation here, because a test may call read() next without
  // running a frame.
  CarController& player_at(const Vec3& at, float yaw) {
    CarController& car = spawn_car(at, yaw, {}, "Player", false, {true, true, true});
    engine.flush_creation();
    return car;
  }
  // A car that nobody drives, tagged as the autopilot's quarry.
  ObjectRef rival_at(const Vec3& at, float yaw = 0) {
    return spawn_car(at, yaw, {}, "Rival").game_object().ref();
  }
  // A bare object with only a tag and a position. No collider or body is added here, so it can
  // stand for a checkpoint, a pickup or a fallen rival without getting in the car's way.
  ObjectRef marker(const char* tag, const Vec3& at) {
    ObjectRef o = engine.create_object(tag);
    o->tag = tag;
    o->set_position(at);
    return o;
  }
  // One input read, as the engine's input stage does it, without moving anything.
  DriverInput read() { return autopilot->read(); }

  std::shared_ptr<DemoAutopilot> autopilot;
};

// Each case gets an engine and arena of its own instead of the fixture's, so a car pushed or
// damaged in one case cannot affect the next. The rivals stand ahead of, behind and to either side
// of a player that starts at z = -20 facing +z.
TEST_F(AutopilotTest, RamsAParkedRivalWhereverItStands) {
  struct Case {
    const char* name;
    Vec3 rival;
  };
  const Case cases[] = {
      {"ahead", {0, 1, 10}},
      {"behind", {0, 1, -45}},
      {"to the right", {40, 1, -10}},
      {"to the left, far", {-45, 1, 40}},
  };
  for (const Case& c : cases) {
    Engine e;
    build_practice_arena(e);
    auto& kit = VehicleKit::of(e);
    kit.set_input_source(std::make_shared<DemoAutopilot>(e));
    // Negative means that no ram has happened yet. It also makes the final check fail when the
    // time runs out without a contact, since -1 is not above 8.
    float ram_speed = -1;
    kit.set_collision_handler([&](const CarCollision& f) {
      // Keeps only the first contact of a car that is not AI driven with a Rival. Later contacts,
      // slower once the cars have met, must not overwrite the speed of the ram.
      if (f.other_tag == "Rival" && !f.ai_driven && ram_speed < 0) ram_speed = f.own_speed;
    });
    ObjectRef player = kit.spawn(make_car_template("p", {}), {0, 1, -20}, Quat::euler(0, 0, 0),
                                 {true, true, true});
    // The tags go on after the spawn but before the first frame, since both the autopilot and the
    // collision handler tell the cars apart by tag.
    player->tag = "Player";
    ObjectRef rival = kit.spawn(make_car_template("r", {}), c.rival, Quat::euler(0, 90, 0));
    rival->tag = "Rival";
    run_until(e, 20, [&] { return ram_speed >= 0; });
    EXPECT_GT(ram_speed, 8) << c.name << ": a ram at speed, not a nudge (or no ram at all)";
  }
}

// The near rival is about 14 units away and behind the car, the far one about 42 away and ahead to
// the right, so distance decides and not heading. Once the near one is destroyed, the next read
// must choose again and not hold on to the old goal.
TEST_F(AutopilotTest, HuntsTheNearestRival) {
  player_at({0, 1, 0}, 0);
  ObjectRef far = rival_at({30, 1, 30});
  ObjectRef near = rival_at({-10, 1, -10});
  read();
  EXPECT_EQ(autopilot->mode(), Mode::Hunting);
  EXPECT_EQ(autopilot->goal_object(), near);
  engine.destroy_immediate(near);
  read();
  EXPECT_EQ(autopilot->goal_object(), far);
}

// Both rivals stand about 27 degrees off the nose, since 15 across and 30 ahead gives atan(0.5).
// Positive steer means right, so multiplying by steer_sign lets one check serve both sides.
TEST_F(AutopilotTest, SteersTowardTheRivalAndFullThrottleWhenItIsAhead) {
  struct Case {
    const char* name;
    Vec3 rival;
    float steer_sign;
  };
  const Case cases[] = {
      {"ahead right", {15, 1, 30}, 1},
      {"ahead left", {-15, 1, 30}, -1},
  };
  player_at({0, 1, 0}, 0);
  for (const Case& c : cases) {
    ObjectRef rival = rival_at(c.rival);
    DriverInput in = read();
    EXPECT_EQ(in.throttle, 1) << c.name;
    EXPECT_GT(in.steer * c.steer_sign, 0.3f) << c.name;
    // Removed before the next case, or two rivals would compete to be the goal.
    engine.destroy_immediate(rival);
  }
}

// Case positions are relative to the car, which is why 30 is taken off z when the rival is placed.
// The rival 1.2 to the side at 25 ahead is under 3 degrees off the nose and is fired at; the one
// 12 to the side is over 25 degrees off and is not.
TEST_F(AutopilotTest, FiresSinglePressesOnlyAtARivalInItsSights) {
  struct Case {
    const char* name;
    Vec3 rival;
    bool fires;
  };
  const Case cases[] = {
      {"straight ahead", {0, 1, 25}, true},     {"slightly off the nose", {1.2f, 1, 25}, true},
      {"well to the side", {12, 1, 25}, false}, {"beyond range", {0, 1, 58}, false},
      {"behind", {0, 1, -25}, false},
  };
  player_at({0, 1, -30}, 0);
  for (const Case& c : cases) {
    ObjectRef rival = rival_at({c.rival.x, c.rival.y, c.rival.z - 30});
    // A press is a read with fire set after one without it. Six reads that alternate give three
    // presses, while a button held down throughout would count as one and never set let_go.
    int presses = 0;
    bool held = false, let_go = false;
    for (int i = 0; i < 6; ++i) {
      bool fire = read().fire;
      presses += fire && !held;
      let_go |= held && !fire;
      held = fire;
    }
    read();  // releases whatever it held, for the next case
    if (c.fires) {
      EXPECT_EQ(presses, 3) << c.name << ": a press every other frame";
      EXPECT_TRUE(let_go) << c.name;
    } else {
      EXPECT_EQ(presses, 0) << c.name;
    }
    engine.destroy_immediate(rival);
  }
}

TEST_F(AutopilotTest, ItsRocketsFromTheMatchLaunchersHitARivalAhead) {
  // The player's launchers as the match builds them, fired through the fire handler.
  HazardConfig config = load_hazard_config(data_dir() + "/match/hazards.json");
  ASSERT_FALSE(config.player_launchers.empty());
  CarController& car = player_at({0, 1, -30}, 0);
  WeaponController& weapons = PlayerArmament::arm(car.game_object(), config.player_launchers, {});
  ObjectRef rival = rival_at({0, 1, 0}, 90);
  auto& health = rival->add_component<HealthPlayer>();
  // Set before the flush so that the component starts from it. 1000 leaves room for a whole
  // rocket's damage, so the loss can be compared exactly.
  health.StartingHealth = 1000;
  engine.flush_creation();
  kit().set_player_weapons(weapons.ref<WeaponController>());
  // Launches slot 0, the launcher whose configured damage the check below subtracts.
  kit().set_fire_handler([&] { weapons.launch(0); });
  // No ramming rules here: only a rocket can hurt the rival.
  run_until(engine, 1.5f, [&] { return health.CurrentHealth < 1000; });
  // The run stops as soon as health drops, so the loss must equal the damage of a single rocket,
  // cut to a whole number.
  EXPECT_EQ(health.CurrentHealth, 1000 - static_cast<int>(config.player_launchers[0].damage))
      << "one rocket hit the rival";
  EXPECT_GE(autopilot->shots(), 1);
}

// The rival is straight ahead and the pickup lies behind to the left. Empty launchers are
// therefore the only reason to hold fire, and the goal shows plainly which of the two the
// autopilot chose.
TEST_F(AutopilotTest, FetchesMissilesWhenTheRocketsAreDryAndHoldsFire) {
  CarController& car = player_at({0, 1, 0}, 0);
  ObjectRef pod = engine.create_object("pod", car.game_object().ref());
  auto& launcher = pod->add_component<Launcher>();
  launcher.ammo = 0;
  auto& weapons = car.game_object().add_component<WeaponController>();
  weapons.launchers = {launcher.ref<Launcher>()};
  engine.flush_creation();
  kit().set_player_weapons(weapons.ref<WeaponController>());
  rival_at({0, 1, 30});
  ObjectRef pickup = marker("Missile", {-30, 0.5f, -20});

  DriverInput in = read();
  EXPECT_EQ(autopilot->mode(), Mode::Reloading);
  EXPECT_EQ(autopilot->goal_object(), pickup);
  EXPECT_FALSE(in.fire);

  // Refilled by hand, without touching the pickup: the mode follows the ammunition at each read.
  // The previous read did not fire, so this one can be a new press.
  launcher.ammo = 3;
  in = read();
  EXPECT_EQ(autopilot->mode(), Mode::Hunting);
  EXPECT_TRUE(in.fire);
}

TEST_F(AutopilotTest, DrivesThroughTheCheckpointWhenNoRivalIsLeft) {
  CarController& car = player_at({0, 1, -20}, 0);
  // A rival thrown off the ground falls for ever and is no quarry.
  marker("Rival", {0, -40, 0});
  ObjectRef checkpoint = marker("CHASEPOINT", {25, 0, 25});
  read();
  EXPECT_EQ(autopilot->mode(), Mode::Seeking);
  EXPECT_EQ(autopilot->goal_object(), checkpoint);
  // The car passes through the checkpoint and does not stop there, so the closest approach is kept
  // and not the last distance. Height is left out because the car and the marker stand at
  // different heights.
  float nearest = 1e9f;
  run_until(engine, 15, [&] {
    Vec3 d = car.game_object().position() - checkpoint->position();
    d.y = 0;
    nearest = std::min(nearest, d.length());
    return nearest < 2;
  });
  EXPECT_LT(nearest, 2);
}

TEST_F(AutopilotTest, GivesNoInputWithoutACarItMayDrive) {
  rival_at({0, 1, 30});
  DriverInput in = read();
  EXPECT_EQ(autopilot->mode(), Mode::Idle);
  EXPECT_EQ(in.throttle, 0);

  CarController& car = player_at({0, 1, 0}, 0);
  // The same car and rival give full throttle here, which proves that the later zero comes from
  // the controllable switch alone.
  EXPECT_EQ(read().throttle, 1);
  car.controllable = false;  // the result dialog's switch
  in = read();
  EXPECT_EQ(autopilot->mode(), Mode::Idle);
  EXPECT_EQ(in.throttle, 0);
  EXPECT_FALSE(autopilot->goal_object());
}

// The pen is open only at the back. The front wall's inner face is at z = 3.15, the side walls'
// inner faces are at x = -1.75 and 1.75, and the side walls end at z = -3.5, so a car centre below
// -4 has passed their ends.
TEST_F(AutopilotTest, BacksOutOfADeadEnd) {
  // Walls ahead and on both sides, the quarry beyond: throttle alone goes nowhere.
  auto wall = [&](const Vec3& at, const Vec3& size) {
    ObjectRef w = engine.create_object("pen");
    w->set_position(at);
    w->add_component<BoxCollider>().size = size;
  };
  wall({0, 1.5f, 3.4f}, {6, 3, 0.5f});
  wall({-2, 1.5f, 0}, {0.5f, 3, 7});
  wall({2, 1.5f, 0}, {0.5f, 3, 7});
  CarController& car = player_at({0, 1, 0}, 0);
  rival_at({0, 1, 25});
  bool reversed = false;
  run_until(engine, 10, [&] {
    // Remembered across frames, because the autopilot may have left Reversing by the time the run
    // ends.
    reversed |= autopilot->mode() == Mode::Reversing;
    return car.game_object().position().z < -4;
  });
  EXPECT_TRUE(reversed);
  EXPECT_LT(car.game_object().position().z, -4) << "out of the pen backwards";
}

// A train on its lane along x, coming from -x at 30 units per second.
class AutopilotLaneTest : public AutopilotTest {
 protected:
  // Set in the constructor because GoogleTest calls SetUp after it, so the value is in place
  // before the base fixture's set-up runs. The trains start as far out as x = -100.
  AutopilotLaneTest() { arena_half_size = 150; }
  // A yaw of 90 degrees turns the train's length of 10 along x. Without gravity it keeps its
  // height and speed. The tests below measure the car's distance from the line z = 0 against the
  // lane's 4.
  ObjectRef train_from(float x) {
    ObjectRef t = engine.create_object("train");
    t->set_position({x, 2.5f, 0});
    t->set_rotation(Quat::euler(0, 90, 0));
    auto& body = t->add_component<RigidBody>();
    body.use_gravity = false;
    t->add_component<BoxCollider>().size = {3, 4, 10};
    engine.flush_creation();
    body.set_velocity(t->forward() * 30);
    kit().add_hazard_lane({t, 4});
    return t;
  }
};

TEST_F(AutopilotLaneTest, LeavesTheTrackBeforeTheTrainArrives) {
  CarController& car = player_at({0, 1, -1}, 0);
  rival_at({-20, 1, -40});  // behind: hunting alone would hold the car on the track
  ObjectRef train = train_from(-100);
  read();
  EXPECT_EQ(autopilot->mode(), Mode::Evading);
  run_until(engine, 5, [&] { return train->position().x > car.game_object().position().x; });
  EXPECT_GT(std::abs(car.game_object().position().z), 4 + 1.0f)
      << "off the lane when the train came by";
}

TEST_F(AutopilotLaneTest, WaitsBesideTheTrackWhileTheTrainPasses) {
  CarController& car = player_at({0, 1, -12}, 0);
  rival_at({0, 1, 40});  // beyond the track
  train_from(-80);
  // Running at the track, it stops short of it and waits.
  bool waited = false;
  float nearest = 1e9f;
  // Returning false keeps the run going for the full 4 seconds. The train needs about 2.7 to reach
  // x = 0 from -80, so the whole passage is watched, and the closest approach would show even a
  // brief step onto the lane.
  run_until(engine, 4, [&] {
    waited |= autopilot->mode() == Mode::Waiting;
    nearest = std::min(nearest, std::abs(car.game_object().position().z));
    return false;
  });
  EXPECT_TRUE(waited);
  EXPECT_GT(nearest, 4.0f) << "the car kept off the lane";
}

}  // namespace
}  // namespace rr::scenario

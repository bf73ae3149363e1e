/*
 * Exercises the vehicle layer through a fixture that supplies an engine and its kit. Cars are
 * spawned from templates or by a fixture helper, simulated time is run where the behaviour needs
 * it, and the controller, the camera or the log is read back. The kit holds the state the tests
 * share with the cars: the active player vehicle, the input source, the handlers and the
 * controller kind, set before the frames that use them. Settings validation needs no engine, and
 * the hazard lane geometry needs no frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/log.hpp"
#include "platform/vehicle/car_selection_orbit.hpp"
#include "platform/vehicle/chase_camera.hpp"
#include "platform/vehicle/touch_input.hpp"
#include "platform/vehicle/vehicle_fixture.hpp"
#include "platform/weapons/weapon_controller.hpp"

namespace rr::testing {
namespace {

using VehicleKitTest = VehicleFixture;

// All eight combinations are tried, so a switch that leaks into another is caught. For example
// {false, true, false} must give a controllable car with its engine off that is not the active
// player vehicle.
TEST_F(VehicleKitTest, SpawnAppliesTheThreeSwitches) {
  Template t = make_car_template("car", {});
  for (bool player : {false, true})
    for (bool control : {false, true})
      for (bool running : {false, true}) {
        // A new engine for each combination: the active player vehicle is kept in the kit, so a
        // car from an earlier round could otherwise still be registered when player is false.
        Engine e;
        auto& kit = VehicleKit::of(e);
        ObjectRef car = kit.spawn(t, {3, 1, 4}, Quat::euler(0, 30, 0), {player, control, running});
        ASSERT_TRUE(car);
        auto* c = car->get_component<CarController>();
        EXPECT_EQ(c->controllable, control);
        EXPECT_EQ(c->engine_running, running);
        EXPECT_EQ(kit.active_player_vehicle().get() == c, player);
        EXPECT_TRUE(c->source() == t);
        EXPECT_NEAR(car->position().x, 3, 1e-4f);
        EXPECT_NEAR(yaw_of(*car), 30, 0.01f);
      }
}

TEST_F(VehicleKitTest, SpawnOfABadTemplateLogsAndReturnsNothing) {
  LogCapture log;
  EXPECT_FALSE(kit().spawn(Template{}, {}, {}));
  Template plain("crate", [](GameObject&) {});
  // The builder is handed a GameObject, so an object exists before the lack of a controller can be
  // noticed. An unchanged count shows that it was removed again.
  size_t before = engine.object_count();
  EXPECT_FALSE(kit().spawn(plain, {}, {}));
  EXPECT_EQ(engine.object_count(), before) << "nothing left behind";
  EXPECT_EQ(log.size(), 2u);
  EXPECT_TRUE(log.contains("VehicleKit: template \"crate\" builds no CarController"));
}

TEST_F(VehicleKitTest, RegisterPlayerVehicleByTemplatePicksTheLatestCarFromIt) {
  Template a = make_car_template("a", {}), b = make_car_template("b", {});
  ObjectRef first_a = kit().spawn(a, {0, 1, 0}, {});
  ObjectRef only_b = kit().spawn(b, {10, 1, 0}, {});
  ObjectRef second_a = kit().spawn(a, {20, 1, 0}, {});
  kit().register_player_vehicle(a);
  EXPECT_EQ(kit().active_player_vehicle()->game_object().ref(), second_a);
  // Registering b must pick only_b although second_a was spawned later, so the template decides
  // first and the spawn order only among its own cars.
  kit().register_player_vehicle(b);
  EXPECT_EQ(kit().active_player_vehicle()->game_object().ref(), only_b);
  engine.destroy_immediate(only_b);
  EXPECT_FALSE(kit().active_player_vehicle()) << "gone with its car";
  // No vehicle is active at this point, so unchanged means still empty.
  kit().register_player_vehicle(make_car_template("never spawned", {}));
  EXPECT_FALSE(kit().active_player_vehicle()) << "unknown template: unchanged";
  kit().register_player_vehicle(first_a);
  EXPECT_EQ(kit().active_player_vehicle()->game_object().ref(), first_a);
}

TEST_F(VehicleKitTest, PlayerDrivesFromTheInputSourceAndTheControlSwitchStopsIt) {
  auto input = std::make_shared<ManualInput>();
  kit().set_input_source(input);
  CarController& player = spawn_car({0, 1, -40}, 0, {}, "Player", false, {true, true, true});
  CarController& other = spawn_car({10, 1, -40}, 0);
  // The kit shares this source, so a change made here reaches the car at its next read. Throttle
  // stays at 1 to the end, so the later slowdown cannot come from the pedal being let go.
  input->state.throttle = 1;
  run_for(engine, 2);
  EXPECT_GT(player.speed(), 5);
  EXPECT_LT(other.speed(), 0.5f) << "only the active player vehicle reads the source";
  kit().set_player_control(false);
  EXPECT_FALSE(player.controllable);
  // The 30 s are the limit of the wait; a smaller result means the car came to rest before it ran
  // out.
  float took = run_until(engine, 30, [&] { return player.speed() < 0.2f; });
  EXPECT_LT(took, 30);
}

TEST_F(VehicleKitTest, FireAndSwitchPressesActOncePerPress) {
  auto input = std::make_shared<ManualInput>();
  kit().set_input_source(input);
  int fires = 0, switches = 0;
  kit().set_fire_handler([&] { ++fires; });
  kit().set_switch_handler([&] { ++switches; });
  // A press is the step from up to down. Fire held for 0.5 s counts once, and after the 0.1 s
  // release the next press makes two. The switch button goes down once and stays down, so it
  // counts once.
  input->state.fire = true;
  run_for(engine, 0.5f);
  input->state.fire = false;
  input->state.switch_weapon = true;
  run_for(engine, 0.1f);
  input->state.fire = true;
  run_for(engine, 0.1f);
  EXPECT_EQ(fires, 2);
  EXPECT_EQ(switches, 1);
}

TEST_F(VehicleKitTest, TouchInputReadsTheChosenControllerKind) {
  TouchInput touch(kit());
  // Every control is set at the same time with a different steer value, so a kind that reads the
  // wrong control gives a wrong number. The joystick alone takes its throttle from stick_y, 0.5
  // here; the others take 1 from accelerate.
  touch.accelerate = true;
  touch.left = true;
  touch.wheel = 0.4f;
  touch.stick_x = -0.7f;
  touch.stick_y = 0.5f;
  touch.tilt = 0.9f;
  struct Case {
    ControllerKind kind;
    float throttle, steer;
  };
  const Case cases[] = {{ControllerKind::TouchButtons, 1, -1},
                        {ControllerKind::SteeringWheel, 1, 0.4f},
                        {ControllerKind::Joystick, 0.5f, -0.7f},
                        {ControllerKind::Tilt, 1, 0.9f}};
  for (const Case& c : cases) {
    // The same TouchInput stays in use while the kind changes, so read() has to follow the kit's
    // current setting and not one taken at construction.
    kit().set_controller_kind(c.kind);
    DriverInput in = touch.read();
    EXPECT_FLOAT_EQ(in.throttle, c.throttle) << static_cast<int>(c.kind);
    EXPECT_FLOAT_EQ(in.steer, c.steer) << static_cast<int>(c.kind);
  }
}

TEST_F(VehicleKitTest, SceneStateIsForgottenOnUnloadButGlobalSettingsStay) {
  engine.scene_list().add("a", [](Engine& e) { build_practice_arena(e); });
  // The second scene is empty, so nothing in it can register a car or weapons and hide state left
  // over from the first.
  engine.scene_list().add("b", [](Engine&) {});
  engine.load_scene("a");
  spawn_car({0, 1, 0}, 0, {}, "Player", false, {true, true, true});
  ObjectRef holder = engine.create_object("weapons");
  auto& weapons = holder->add_component<WeaponController>();
  kit().set_player_weapons(weapons.ref<WeaponController>());
  kit().set_controller_kind(ControllerKind::Joystick);
  // The counter only gives the handler a body; what is checked later is that the handler is still
  // set.
  int calls = 0;
  kit().set_collision_handler([&](const CarCollision&) { ++calls; });
  // Without these two checks, the empty results after the load would prove nothing.
  ASSERT_TRUE(kit().active_player_vehicle());
  ASSERT_EQ(kit().player_weapons(), &weapons);
  engine.load_scene("b");
  EXPECT_FALSE(kit().active_player_vehicle());
  EXPECT_EQ(kit().player_weapons(), nullptr);
  EXPECT_TRUE(kit().cars().empty());
  EXPECT_EQ(kit().controller_kind(), ControllerKind::Joystick);
  EXPECT_TRUE(static_cast<bool>(kit().collision_handler()));
}

TEST_F(VehicleKitTest, ChaseCameraSitsBehindTheActivePlayerVehicle) {
  CarController& car = spawn_car({0, 1, 0}, 90, {}, "Player", false, {true, true, true});
  ObjectRef cam = engine.create_object("camera");
  auto& chase = cam->add_component<ChaseCamera>();
  auto& orbit = cam->add_component<CarSelectionOrbit>();
  // Both components would place the same camera, so the orbit stays off while the plain chase
  // position is measured.
  orbit.set_enabled(false);
  run_for(engine, 1);
  Vec3 car_pos = car.game_object().position();
  EXPECT_NEAR(cam->position().x, car_pos.x - chase.distance, 0.5f) << "behind a car facing +x";
  EXPECT_NEAR(cam->position().y, car_pos.y + chase.height, 0.5f);
  EXPECT_GT(dot(cam->forward(), Vec3::right()), 0.8f) << "looking at the car";

  orbit.set_enabled(true);
  orbit.drag(90);
  run_for(engine, 0.5f);
  // Straight behind a car facing +x the camera has almost no z offset, so a large one, to either
  // side, shows that the drag moved it round.
  EXPECT_GT(std::abs(cam->position().z - car_pos.z), chase.distance * 0.5f) << "swung aside";
  orbit.release();
  run_for(engine, 2);
  // The yaw has to arrive at 0 within the 2 s, not just come near it.
  EXPECT_FLOAT_EQ(orbit.yaw, 0) << "drifts back behind";
}

TEST(CarSettingsTest, ValidationNamesTheField) {
  struct Case {
    const char* field;
    void (*spoil)(CarSettings&);
  };
  // Each case spoils one field of otherwise default settings. NaN has its own case because it
  // compares false with every bound, so a check written only as "below the minimum" would let it
  // through.
  const Case cases[] = {
      {"mass", [](CarSettings& s) { s.mass = 0; }},
      {"top_speed", [](CarSettings& s) { s.top_speed = -1; }},
      {"grip", [](CarSettings& s) { s.grip = std::nanf(""); }},
      {"anti_roll", [](CarSettings& s) { s.anti_roll = 2; }},
      {"chassis_size", [](CarSettings& s) { s.chassis_size.y = 0; }},
      {"ai_aggression", [](CarSettings& s) { s.ai_aggression = 1.5f; }},
  };
  EXPECT_EQ(validate(CarSettings{}), "");
  for (const Case& c : cases) {
    CarSettings s;
    c.spoil(s);
    std::string fault = validate(s);
    // rfind with a start position of 0 can match only at the beginning, so a result of 0 means the
    // message opens with the field's name.
    EXPECT_EQ(fault.rfind(std::string(c.field) + ": expected", 0), 0u) << fault;
  }
}

TEST_F(VehicleKitTest, BadSettingsAreReplacedByDefaultsWithALogLine) {
  LogCapture log;
  CarSettings s;
  s.mass = -5;
  CarController& car = spawn_car({0, 1, 0}, 0, s);
  EXPECT_EQ(car.settings.mass, CarSettings{}.mass);
  // The body is checked as well as the settings, since the physics would otherwise run on the
  // rejected -5.
  EXPECT_EQ(car.body()->mass, CarSettings{}.mass);
  EXPECT_TRUE(log.contains("CarController on \"" + car.game_object().name +
                           "\": mass: expected a number above 0"))
      << (log.lines().empty() ? "" : log.lines()[0]);
}

}  // namespace
}  // namespace rr::testing

namespace rr::testing {
namespace {

TEST_F(VehicleKitTest, AHazardLaneTellsHowFarAPointLiesAcrossIt) {
  ObjectRef train = engine.create_object("Train");
  train->set_position({10, 1.5f, 5});
  struct Case {
    const char* what;
    float yaw;  // the train's heading
    Vec3 point;
    float sideways;
  };
  // Sideways is measured from the train along its right-hand side. At yaw 0 that side is +x, so x
  // 13 against the train's 10 gives 3. At yaw 90 it is -z, so z 3 against 5 gives +2. Height and
  // distance along the lane do not count.
  const Case cases[] = {
      {"heading +z, a point to its +x side", 0, {13, 0, 40}, 3},
      {"heading +z, a point to its -x side", 0, {6, 9, -20}, -4},
      {"heading +x, a point on its middle line far ahead", 90, {200, 0, 5}, 0},
      {"heading +x, a point 2 m to its -z side", 90, {0, 0, 3}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    train->set_rotation(Quat::euler(0, c.yaw, 0));
    std::optional<HazardLane::Across> at = HazardLane{train, 2.5f}.across(c.point);
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->sideways, c.sideways, 1e-3f);
    EXPECT_NEAR(at->side.length(), 1, 1e-4f);
    EXPECT_NEAR(at->side.y, 0, 1e-5f);
    // The side direction is the one the sideways distance is measured along.
    EXPECT_NEAR(dot(c.point - train->position(), at->side), at->sideways, 1e-3f);
  }
  train->set_rotation(Quat::euler(-90, 0, 0));  // facing straight up: the lane has no direction
  // The extra parentheses keep the commas inside the braces from splitting the macro's argument.
  EXPECT_FALSE((HazardLane{train, 2.5f}.across({0, 0, 0})));
  EXPECT_FALSE((HazardLane{}.across({0, 0, 0})));
}

}  // namespace
}  // namespace rr::testing

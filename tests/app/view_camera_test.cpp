// The view camera keeps the player's car in sight: driven against every wall, ramp and obstacle of
// every level's arena, forward into it and backing into it, the line from the camera to the car
// is clear of everything solid but cars in every frame, and the camera comes back out to its
// distance once the car drives away.
#include "app/render/view_camera.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "match/health_player.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/vehicle/driver_input.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "scenario/scenario_runner.hpp"

namespace rr::app {
namespace view_camera_test {

struct Solid {
  std::string name;
  Vec3 position;
  Vec3 size;
  Quat rotation;
};

bool is_car(const GameObject* g) {
  for (; g; g = g->parent().get())
    if (g->get_component<CarController>()) return true;
  return false;
}

// What hides the car: the first thing on the segment that is not a car, and its name.
std::string hidden_by(Engine& e, const Vec3& eye, const Vec3& target) {
  Vec3 d = target - eye;
  float len = d.length();
  if (len < 1e-3f) return "";
  for (const RaycastHit& h : PhysicsWorld::of(e).raycast_all(eye, d / len, len)) {
    if (is_car(h.object.get()) || is_car(h.collider.get())) continue;
    GameObject* g = h.collider.get() ? h.collider.get() : h.object.get();
    return g ? g->name : "?";
  }
  return "";
}

std::vector<Solid> solids(Engine& e) {
  std::vector<Solid> out;
  ObjectRef arena = e.find_by_name("Arena");
  if (!arena) return out;
  for (size_t i = 0; i < arena->child_count(); ++i)
    if (GameObject* g = arena->child(i).get())
      for (const char* kind : {"Wall", "Ramp", "Obstacle"})
        if (g->name.rfind(kind, 0) == 0) {
          Vec3 size{2, 2, 2};
          if (auto* box = g->get_component<BoxCollider>()) size = box->size;
          out.push_back({g->name, g->position(), size, g->rotation()});
        }
  return out;
}

TEST(ViewCamera, the_car_is_never_hidden_against_any_wall_ramp_or_obstacle_of_any_level) {
  std::set<std::string> arenas_seen;
  int levels_driven = 0;
  for (int level = 0; level < 10; ++level) {
    std::ostringstream out, err;
    scenario::ScenarioRunner runner(scenario::scenario_game_setup, out, err);
    ASSERT_EQ(runner.run_text(
                  "pref int Level " + std::to_string(level) + "\nload GamePlay_687\nadvance 0.5\n",
                  "camera"),
              scenario::kPassed)
        << err.str();
    Engine& e = *runner.engine();
    std::vector<Solid> blocks = solids(e);
    ASSERT_FALSE(blocks.empty());
    std::string plan;
    for (const Solid& s : blocks)
      plan += s.name + "@" + std::to_string(std::lround(s.position.x)) + "," +
              std::to_string(std::lround(s.position.z)) + ";";
    if (!arenas_seen.insert(plan).second) continue;  // the same arena was driven already
    ++levels_driven;
    // The rivals would only get in the way of the drive.
    for (ObjectRef r : e.find_with_tag("Rival")) e.destroy(r);
    auto input = std::make_shared<ManualInput>();
    VehicleKit& kit = VehicleKit::of(e);
    kit.set_input_source(input);
    CarController* car = kit.active_player_vehicle().get();
    ASSERT_TRUE(car);
    GameObject& body = car->game_object();
    ViewCamera cam;
    int frames = 0;
    auto run = [&](float seconds, float throttle, float steer, const std::string& what) {
      input->state.throttle = throttle;
      input->state.steer = steer;
      for (float t = 0; t < seconds; t += 1.0f / 60, ++frames) {
        if (auto* h = body.get_component<HealthPlayer>()) h->CurrentHealth = 100000;
        e.frame(1.0f / 60);
        auto pose = cam.update(e, 1.0f / 60, 0);
        ASSERT_TRUE(pose);
        Vec3 target = ViewCamera::look_point(body.position());
        std::string by = hidden_by(e, pose->position, target);
        ASSERT_EQ(by, "") << what << ": the car is hidden at " << t << " s";
        Vec3 look = pose->rotation * Vec3::forward();
        ASSERT_GT(dot(look, (target - pose->position).normalized()), 0.9f)
            << what << ": the camera looks at the car";
      }
    };
    for (const Solid& s : blocks) {
      // Start 12 m out from the block's point nearest the arena's middle, square to its long
      // side, facing it; then the same facing away, to back into it.
      Vec3 ax = s.rotation * Vec3::right(), az = s.rotation * Vec3::forward();
      Vec3 to_mid = Vec3{-s.position.x, 0, -s.position.z};
      float hx = s.size.x * 0.5f, hz = s.size.z * 0.5f;
      Vec3 near = s.position + ax * std::clamp(dot(to_mid, ax), -hx, hx) +
                  az * std::clamp(dot(to_mid, az), -hz, hz);
      Vec3 in = hx > hz ? az : ax;
      if (dot(in, to_mid) < 0) in = -in;
      in.y = 0;
      in = in.normalized();
      for (bool facing : {true, false}) {
        std::string what = s.name + (facing ? " forward" : " backing");
        Vec3 start = Vec3{near.x, 0.6f, near.z} + in * 12.0f;
        Vec3 heading = facing ? -in : in;
        body.set_position_and_rotation(start, Quat::look_rotation(heading));
        if (auto* rb = body.get_component<RigidBody>()) {
          rb->set_velocity({});
          rb->set_angular_velocity({});
        }
        run(0.6f, 0, 0, what + " settling");
        run(2.5f, facing ? 1.0f : -1.0f, 0.15f, what + " into it");
        run(3.0f, facing ? -1.0f : 1.0f, 0, what + " away from it");
        if (HasFatalFailure()) return;
      }
    }
    EXPECT_GT(frames, 1000);
  }
  EXPECT_GE(levels_driven, 1);
}

TEST(ViewCamera, it_backs_out_to_its_distance_once_the_way_is_free) {
  std::ostringstream out, err;
  scenario::ScenarioRunner runner(scenario::scenario_game_setup, out, err);
  ASSERT_EQ(runner.run_text("load GamePlay_687\nadvance 0.5\n", "camera"), scenario::kPassed);
  Engine& e = *runner.engine();
  for (ObjectRef r : e.find_with_tag("Rival")) e.destroy(r);
  CarController* car = VehicleKit::of(e).active_player_vehicle().get();
  ASSERT_TRUE(car);
  GameObject& body = car->game_object();
  ObjectRef wall = e.find_by_name("Wall0");  // a long wall across the arena's end
  ASSERT_TRUE(wall);
  // Backed up to the wall, facing away from it: the wanted place is inside the wall.
  Vec3 w = wall->position();
  Vec3 away = Vec3{0, 0, -w.z}.normalized();
  body.set_position_and_rotation({w.x, 0.6f, w.z + away.z * 3.5f}, Quat::look_rotation(away));
  ViewCamera cam;
  float closest = 1e9f, last = 0;
  for (int i = 0; i < 60; ++i) {
    e.frame(1.0f / 60);
    auto pose = cam.update(e, 1.0f / 60, 0);
    ASSERT_TRUE(pose);
    last = (pose->position - ViewCamera::look_point(body.position())).length();
    closest = std::min(closest, last);
  }
  auto chase = scene_camera(e);
  ASSERT_TRUE(chase);
  float wanted = (chase->position - ViewCamera::look_point(body.position())).length();
  EXPECT_LT(closest, wanted - 1.0f) << "it pulled in in front of the wall";
  // Drive away from the wall: it eases back out.
  auto input = std::make_shared<ManualInput>();
  input->state.throttle = 1;
  VehicleKit::of(e).set_input_source(input);
  for (int i = 0; i < 60 * 3; ++i) {
    e.frame(1.0f / 60);
    auto pose = cam.update(e, 1.0f / 60, 0);
    last = (pose->position - ViewCamera::look_point(body.position())).length();
  }
  chase = scene_camera(e);
  wanted = (chase->position - ViewCamera::look_point(body.position())).length();
  EXPECT_GT(last, wanted * 0.9f) << "back at its distance";
}

}  // namespace view_camera_test
}  // namespace rr::app

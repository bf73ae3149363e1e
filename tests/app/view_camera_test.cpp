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

// A rival in the line of sight or at the camera raises (or pulls in) the view until the car shows,
// smoothly and without bobbing once the rival stays put; one out of the way changes nothing.
TEST(ViewCamera, a_rival_in_the_way_moves_the_view_until_the_car_shows) {
  struct Case {
    const char* name;
    Vec3 at;  // the rival's place: metres behind, right of and above the player's car
    bool in_the_way;
  };
  const Case cases[] = {
      {"on the line of sight, in the air", {4, 0, 2.2f}, true},
      {"beside the camera", {8.3f, 1.6f, 3.2f}, true},
      {"beside the car", {0, 3.5f, 0}, false},
      {"ahead of the car", {-7, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream out, err;
    scenario::ScenarioRunner runner(scenario::scenario_game_setup, out, err);
    ASSERT_EQ(runner.run_text("load GamePlay_687\nadvance 1\n", "camera"), scenario::kPassed);
    Engine& e = *runner.engine();
    std::vector<ObjectRef> rivals = e.find_with_tag("Rival");
    ASSERT_FALSE(rivals.empty());
    for (size_t i = 1; i < rivals.size(); ++i) e.destroy(rivals[i]);
    GameObject& rival = *rivals[0];
    CarController* car = VehicleKit::of(e).active_player_vehicle().get();
    ASSERT_TRUE(car);
    VehicleKit::of(e).set_input_source(std::make_shared<ManualInput>());
    GameObject& body = car->game_object();
    // In the open middle of the arena, so that only the rival can move the view.
    body.set_position_and_rotation({0, 0.6f, -20}, Quat::look_rotation(Vec3::forward()));
    ViewCamera cam;
    float largest_step = 0, last_steps = 0;
    Vec3 eye, target;
    // Settled with the rival parked far off, then the rival comes to its place.
    for (int i = -60; i < 120; ++i) {
      Vec3 f = body.forward();
      f = Vec3{f.x, 0, f.z}.normalized();
      Vec3 at = i < 0 ? Vec3{0, 40, 0} : c.at;
      Vec3 place = body.position() - f * at.x + cross(Vec3::up(), f) * at.y + Vec3::up() * at.z;
      rival.set_position_and_rotation(place, body.rotation());
      if (auto* rb = rival.get_component<RigidBody>()) {
        rb->set_velocity({});
        rb->set_angular_velocity({});
      }
      e.frame(1.0f / 60);
      auto pose = cam.update(e, 1.0f / 60, 0);
      ASSERT_TRUE(pose);
      float step = distance(pose->position, eye);
      if (i > 0) largest_step = std::max(largest_step, step);
      if (i >= 100) last_steps = std::max(last_steps, step);
      eye = pose->position;
      target = ViewCamera::look_point(body.position());
    }
    auto wanted = scene_camera(e);
    ASSERT_TRUE(wanted);
    EXPECT_EQ(distance(eye, wanted->position) > 0.3f, c.in_the_way) << "moved from its place";
    EXPECT_LT(largest_step, 0.4f) << "no jump";
    EXPECT_LT(last_steps, 0.01f) << "steady while the rival stays";
    auto hides = [&](const Vec3& to) {
      Vec3 d = to - eye;
      for (const RaycastHit& h : PhysicsWorld::of(e).raycast_all(eye, d.normalized(), d.length()))
        if (h.object.get() == &rival) return true;
      return false;
    };
    EXPECT_FALSE(hides(target)) << "the rival hides the car's top";
    EXPECT_FALSE(hides(body.position())) << "the rival hides the car's body";
    for (ObjectRef o : PhysicsWorld::of(e).overlap_sphere(eye, ViewCamera::kRivalRoom))
      EXPECT_NE(o.get(), &rival) << "the rival is within a metre of the camera";
  }
}

}  // namespace view_camera_test
}  // namespace rr::app

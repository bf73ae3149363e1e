/*
 * Plays the first level's real match scene and checks when and where CarRescue puts the player's
 * car back. The fixture loads the scene, replaces the input and runs past the start; tests then
 * place the car as a crash might leave it and run frames. A rescue can come from the car's own
 * state, from the button or its input, or from a direct call, and the counter from rescues() shows
 * whether one took place.
 */
#include "match/car_rescue.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "match/countdown.hpp"
#include "match/custom_game_manager.hpp"
#include "match/health_player.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ui.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "progress/active_vehicle.hpp"
#include "scenes/gameplay_layout.hpp"
#include "scenes/scene_catalog.hpp"

namespace rr {
namespace {

constexpr float kRescueFrame = 1.0f / 60.0f;

// The first level's match, past its start, with the player's car held still by a manual input.
class CarRescueMatch : public ::testing::Test {
 protected:
  // The counters and the chosen vehicle live outside the engine and would carry over from an
  // earlier test, so they are reset first. The scenes must be installed before one can be loaded,
  // and the car is looked up only after the match has run.
  void SetUp() override {
    CustomGameManager::reset();
    progress::active_object_idx = 0;
    install_scenes(engine);
    engine.prefs().set_int("Level", 0);
    engine.load_scene("GamePlay_687");
    VehicleKit::of(engine).set_input_source(input);
    run(4);
    rescue = engine.find_object_of_type<CarRescue>();
    ASSERT_NE(rescue, nullptr);
    car = VehicleKit::of(engine).active_player_vehicle().get();
    ASSERT_NE(car, nullptr);
  }
  void TearDown() override { progress::active_object_idx = 0; }
  void run(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame, so a product just below a whole
    // number does not lose one: 2.5 s gives 150 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) engine.frame(kRescueFrame);
  }
  // Puts the car somewhere as a crash would leave it, at rest.
  void put(const Vec3& p, const Quat& q) {
    car->game_object().set_position_and_rotation(p, q);
    auto* body = car->game_object().get_component<RigidBody>();
    // Moving the car does not count as stopping it here; both velocities are cleared so that it
    // does not drift or spin away from the place under test.
    body->set_velocity({});
    body->set_angular_velocity({});
  }
  int health() const { return car->game_object().get_component<HealthPlayer>()->CurrentHealth; }
  // Standing on its wheels, inside the floor plan, facing the arena's middle.
  void expect_back_in_the_arena() const {
    const GameObject& g = car->game_object();
    EXPECT_GT(g.up().y, 0.9f);
    EXPECT_TRUE(rescue->bounds.contains(g.position()));
    Vec3 to_middle = rescue->bounds.centre() - g.position();
    // Height is dropped so that only the heading on the ground is compared. Within 1 m of the
    // middle the direction means little, so the check is skipped there.
    to_middle.y = 0;
    if (to_middle.length() > 1) {
      EXPECT_GT(dot(g.forward(), to_middle.normalized()), 0.9f);
    }
  }
  Button& button() const { return *rescue->button->get_component<Button>(); }
  std::string label() const { return rescue->button->get_component<Text>()->text; }

  Engine engine;
  std::shared_ptr<ManualInput> input = std::make_shared<ManualInput>();
  CarRescue* rescue = nullptr;
  CarController* car = nullptr;
};

// The car is still untouched after 2.5 s and has been put back by 3.5 s. Health must be unchanged,
// and the countdown must have lost more than 3.4 of those 3.5 seconds, so a rescue gives no time
// back.
TEST_F(CarRescueMatch, a_car_on_its_roof_is_put_back_after_three_seconds_with_nothing_given_back) {
  put({-30, 1.2f, -30}, Quat::euler(180, 0, 0));
  int before = health();
  float clock = engine.find_object_of_type<Countdown>()->timeLeft;
  run(2.5f);
  EXPECT_EQ(rescue->rescues(), 0) << "not before three seconds";
  run(1.0f);
  EXPECT_EQ(rescue->rescues(), 1);
  expect_back_in_the_arena();
  EXPECT_EQ(health(), before);
  EXPECT_LT(engine.find_object_of_type<Countdown>()->timeLeft, clock - 3.4f) << "the clock ran on";
}

TEST_F(CarRescueMatch, a_car_off_the_floor_plan_is_put_back_at_once_near_where_it_left) {
  put({130, 0.6f, 40}, Quat::euler(0, 90, 0));
  // A single frame is enough here, in contrast to the three-second wait for a car on its roof.
  engine.frame(kRescueFrame);
  EXPECT_EQ(rescue->rescues(), 1);
  expect_back_in_the_arena();
  EXPECT_LT(distance(car->game_object().position(), {74, 0.6f, 40}), 12.0f);
}

TEST_F(CarRescueMatch, the_player_asks_by_the_button_or_its_key_and_waits_out_the_cool_down) {
  put({-20, 0.6f, 10}, Quat::euler(0, 0, 60));  // on its side against nothing
  EXPECT_EQ(label(), CarRescue::kLabel);
  input->state.rescue = true;
  engine.frame(kRescueFrame);
  EXPECT_EQ(rescue->rescues(), 1) << "the rescue input presses the button";
  expect_back_in_the_arena();
  // The label counts the seconds left of the cool-down.
  EXPECT_EQ(label(), "RESCUE 4");
  EXPECT_FALSE(button().interactable);
  // The input is released, or the held key could ask again and blur which request is being
  // refused.
  input->state.rescue = false;
  engine.frame(kRescueFrame);
  EXPECT_FALSE(button().press()) << "refused during the cool-down";
  // The cool-down holds for a direct call as well as for the button, so the count stays at 1.
  rescue->Rescue();
  EXPECT_EQ(rescue->rescues(), 1);
  // 4.1 s outlasts the 4 shown on the label; the button then works again.
  run(4.1f);
  EXPECT_EQ(label(), CarRescue::kLabel);
  EXPECT_TRUE(button().press());
  EXPECT_EQ(rescue->rescues(), 2);
}

TEST_F(CarRescueMatch, no_rescue_lands_a_car_on_a_block_or_another_car) {
  // On top of a container: the car lands on the floor clear of it and of the rival.
  const ArenaLayout layout = load_arena_layout(data_dir() + "/match/arena.json");
  // front() on an empty list is undefined, so the test stops here if the arena has no obstacles.
  ASSERT_FALSE(layout.obstacles.empty());
  Vec3 block = layout.obstacles.front().position;
  put({block.x, 5, block.z}, Quat::euler(180, 0, 0));
  // Called directly, without the wait or the button, because only the choice of the landing place
  // is under test.
  rescue->rescue(*car, "test");
  Vec3 at = car->game_object().position();
  EXPECT_GT(distance(Vec3{at.x, 0, at.z}, Vec3{block.x, 0, block.z}), 4.0f);
  for (const Ref<CarController>& other : VehicleKit::of(engine).cars()) {
    // The rescued car is in the list too, and its distance to itself is 0.
    if (other.get() == car) continue;
    EXPECT_GT(distance(other->game_object().position(), at), 5.0f);
  }
}

}  // namespace
}  // namespace rr

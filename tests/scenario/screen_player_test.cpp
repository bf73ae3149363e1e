#include "scenario/screen_player.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "match/custom_game_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/vehicle/ai_driver.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "progress/active_vehicle.hpp"
#include "scenes/scene_catalog.hpp"

namespace rr::scenario {
namespace {

constexpr float kPlayerFrame = 1.0f / 60.0f;

// The first level with its one rival parked 25 m ahead of the player's car, and the new-player
// model at the wheel (its own input is recorded frame by frame).
class ScreenPlayerMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    CustomGameManager::reset();
    progress::active_object_idx = 0;
    install_scenes(engine);
    engine.prefs().set_int("Level", 0);
    engine.load_scene("GamePlay_687");
    for (int i = 0; i < 4 * 60; ++i) engine.frame(kPlayerFrame);  // past the start
    car = VehicleKit::of(engine).active_player_vehicle().get();
    ASSERT_NE(car, nullptr);
    rival = engine.find_with_tag_first("Rival");
    ASSERT_TRUE(rival);
    rival->get_component<AiDriver>()->set_enabled(false);
  }
  void TearDown() override { progress::active_object_idx = 0; }
  void park(const Vec3& player_at, const Vec3& rival_at) {
    for (GameObject* g : {&car->game_object(), rival.get()}) {
      g->set_position_and_rotation(g == rival.get() ? rival_at : player_at, Quat::euler(0, 0, 0));
      g->get_component<RigidBody>()->set_velocity({});
    }
  }
  // Seconds until the model's first press of fire, within `limit` (-1: none).
  float first_shot(float limit) {
    auto player = std::make_shared<ScreenPlayer>(engine);
    VehicleKit::of(engine).set_input_source(player);
    for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
      engine.frame(kPlayerFrame);
      if (player->shots() > 0) return static_cast<float>(i + 1) / 60;
    }
    return -1;
  }

  Engine engine;
  CarController* car = nullptr;
  ObjectRef rival;
};

TEST_F(ScreenPlayerMatch, fires_at_a_rival_it_sees_ahead_only_after_taking_it_in) {
  park({0, 0.6f, -40}, {0, 0.6f, -15});
  float t = first_shot(2);
  EXPECT_GE(t, 0.4f) << "no one reacts at once";
  EXPECT_LE(t, 1.0f);
}

TEST_F(ScreenPlayerMatch, does_not_fire_at_a_rival_behind_a_wall_it_cannot_see) {
  park({0, 0.6f, -40}, {0, 0.6f, -15});
  ObjectRef wall = engine.create_object("TestWall");
  wall->set_position({0, 6, -27});
  wall->add_component<BoxCollider>().size = {20, 12, 1};
  engine.frame(kPlayerFrame);  // the new wall enters the world
  EXPECT_LT(first_shot(1.5f), 0.0f);
}

}  // namespace
}  // namespace rr::scenario

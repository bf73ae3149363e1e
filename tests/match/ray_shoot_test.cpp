/*
 * Fires single shots along z from the origin and checks what they damage, where they end and how
 * long they last. The fixture places a target with a box collider, and shoot() builds the shot and
 * runs the one frame in which it fires. The tests can therefore read health, aim point and blast
 * as soon as shoot() returns.
 */
#include "match/ray_shoot.hpp"

#include <gtest/gtest.h>

#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "support/match_test_scene.hpp"

namespace rr {
namespace {

using testing::kFrame;

class RayShootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::build_match(engine);
    PhysicsWorld::of(engine);
  }
  Ref<HealthPlayer> target_at(float z, const char* tag) {
    auto car = testing::make_car(engine, tag, 100, "Target");
    car->game_object().set_position({0, 0, z});
    // The box reaches 1 unit to either side of its centre, so a target at z = 20 is hit on its
    // near face at z = 19.
    car->game_object().add_component<BoxCollider>().size = {2, 2, 2};
    engine.flush_creation();
    return car;
  }
  Ref<RayShoot> shoot(float range, std::vector<std::string> tags) {
    ObjectRef shot = engine.create_object("Shot");
    auto& ray = shot->add_component<RayShoot>();
    ray.Range = static_cast<int32_t>(range);
    ray.Damage = 17.5f;
    ray.TargetTag = std::move(tags);
    ray.LifeTime = 0.5f;
    ray.Trail = shot->add_component<LineRenderer>().ref<LineRenderer>();
    // Blasts get a tag so the tests can find and count them, and a DamageBase to receive the
    // shot's target tags.
    ray.Explosion = Template("Blast", [](GameObject& root) {
      root.tag = "Blast";
      root.add_component<DamageBase>();
    });
    engine.flush_creation();
    Ref<RayShoot> out = ray.ref<RayShoot>();
    engine.frame(kFrame);  // its start step
    return out;
  }
  Engine engine;
};

TEST_F(RayShootTest, HitOnTheFirstTargetTagDamagesAndEndsThere) {
  auto target = target_at(20, "Rival");
  auto ray = shoot(100, {"Rival", "Player"});
  // Health is a whole number: a damage of 17.5 takes 17 and leaves 83.
  EXPECT_EQ(target->CurrentHealth, 83);
  EXPECT_NEAR(ray->AimPoint.z, 19, 1e-3f);
  ASSERT_EQ(ray->Trail->points.size(), 2u);
  EXPECT_EQ(ray->Trail->points[1], ray->AimPoint);
  auto blasts = engine.find_with_tag("Blast");
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_NEAR(blasts[0]->position().z, 19, 1e-3f);
  // The blast gets the full tag list, although the ray itself damages only the first tag.
  std::vector<std::string> tags{"Rival", "Player"};
  EXPECT_EQ(blasts[0]->get_component<DamageBase>()->TargetTag, tags);
}

TEST_F(RayShootTest, OnlyTheFirstTargetTagIsDamaged) {
  auto target = target_at(20, "Player");
  shoot(100, {"Rival", "Player"});
  EXPECT_EQ(target->CurrentHealth, 100);
  // Hitting a car with the second tag still ends the shot in a blast; only the direct damage is
  // withheld.
  EXPECT_EQ(engine.find_with_tag("Blast").size(), 1u);
}

TEST_F(RayShootTest, MissEndsAtFullRangeAndTheShotGoesAfterItsLifetime) {
  auto target = target_at(50, "Rival");
  // The near face is at z = 49, beyond the range of 30, so the shot ends in empty space.
  auto ray = shoot(30, {"Rival"});
  EXPECT_EQ(target->CurrentHealth, 100);
  EXPECT_EQ(ray->AimPoint, (Vec3{0, 0, 30}));
  // With a lifetime of 0.5 s the shot must outlast the first 0.4 s and be gone after 0.2 s more.
  testing::run_seconds(engine, 0.4f);
  EXPECT_TRUE(ray);
  testing::run_seconds(engine, 0.2f);
  EXPECT_FALSE(ray);
}

TEST_F(RayShootTest, NoTargetTagsDamageNothing) {
  auto target = target_at(20, "Rival");
  shoot(100, {});
  EXPECT_EQ(target->CurrentHealth, 100);
}

}  // namespace
}  // namespace rr

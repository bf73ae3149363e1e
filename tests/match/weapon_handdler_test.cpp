#include "match/weapon_handdler.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "match/pickup_fixture.hpp"
#include "platform/engine/engine.hpp"

namespace rr {
namespace {

class WeaponHanddlerTest : public ::testing::Test {
 protected:
  void arm(int launchers) {
    match = std::make_unique<testing::MatchScene>(testing::build_match(engine));
    weapons = testing::arm_player(engine, *match, launchers);
    handler =
        engine.create_object("Weapons")->add_component<WeaponHanddler>().ref<WeaponHanddler>();
    engine.flush_creation();
  }
  Engine engine;
  std::unique_ptr<testing::MatchScene> match;
  testing::PlayerWeapons weapons;
  Ref<WeaponHanddler> handler;
};

TEST_F(WeaponHanddlerTest, SwitchCyclesThroughTheLaunchers) {
  arm(3);
  std::vector<int32_t> seen;
  for (int i = 0; i < 4; ++i) {
    handler->WeaponSwitch();
    seen.push_back(weapons.controller->current_weapon);
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 0, 1}));
}

TEST_F(WeaponHanddlerTest, SwitchWithNoLaunchersStaysOnTheFirst) {
  arm(0);
  handler->WeaponSwitch();
  EXPECT_EQ(weapons.controller->current_weapon, 0);
}

}  // namespace
}  // namespace rr

/*
 * Plays the first level and checks which hint the match shows as the player follows one after
 * another. Progress is kept in the kHowToPlay preference, so it outlives a scene load: tests set
 * it before load(), or load again to see where the hints resume. The hint text is read from
 * MatchEvents, and a few frames have to pass after an action before the next hint is there.
 */
#include "match/how_to_hints.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "events/match_events.hpp"
#include "match/car_rescue.hpp"
#include "match/custom_game_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "platform/weapons/launcher.hpp"
#include "platform/weapons/weapon_controller.hpp"
#include "progress/active_vehicle.hpp"
#include "progress/preference_keys.hpp"
#include "scenes/scene_catalog.hpp"

namespace rr {
namespace {

constexpr float kHintFrame = 1.0f / 60.0f;

class HowToMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    CustomGameManager::reset();
    progress::active_object_idx = 0;
    install_scenes(engine);
  }
  void TearDown() override { progress::active_object_idx = 0; }
  // Kept apart from SetUp() so that a test can store the hint progress first, and can load the
  // match several times on one engine.
  void load() {
    engine.prefs().set_int("Level", 0);
    engine.load_scene("GamePlay_687");
    VehicleKit::of(engine).set_input_source(input);
    run(4);  // past the start
  }
  void run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) engine.frame(kHintFrame);
  }
  std::string hint() { return MatchEvents::of(engine).hint(); }
  WeaponController& weapons() { return *VehicleKit::of(engine).player_weapons(); }

  Engine engine;
  std::shared_ptr<ManualInput> input = std::make_shared<ManualInput>();
};

TEST_F(HowToMatch, each_hint_goes_once_done_and_a_hint_followed_is_never_shown_again) {
  load();
  EXPECT_EQ(hint(), HowToHints::text_of(HowToHints::Drive));
  input->state.throttle = 1;
  run(3.5f);
  // rfind with position 0 tests whether the hint starts with the prefix; the size check below then
  // makes sure that a goal follows it.
  EXPECT_EQ(hint().rfind(HowToHints::kGoalPrefix, 0), 0u) << hint();
  EXPECT_GT(hint().size(), std::string(HowToHints::kGoalPrefix).size()) << "the goal in words";
  input->state.throttle = 0;
  // The goal hint asks for no action and gives way with time, so the test just lets the match run.
  run(6.5f);
  EXPECT_EQ(hint(), HowToHints::text_of(HowToHints::Fire));
  weapons().launch(weapons().current_weapon);
  run(0.2f);
  EXPECT_EQ(hint(), HowToHints::text_of(HowToHints::Switch));
  // Drive, the goal and Fire are done, which makes 3; the next load continues from that number
  // with Switch.
  EXPECT_EQ(engine.prefs().get_int(keys::kHowToPlay), 3);

  // The next match picks up where this one left off.
  load();
  EXPECT_EQ(hint(), HowToHints::text_of(HowToHints::Switch));
  weapons().switch_weapon();
  run(0.2f);
  EXPECT_EQ(hint(), HowToHints::text_of(HowToHints::Rescue));
  engine.find_object_of_type<CarRescue>()->Rescue();
  run(0.2f);
  EXPECT_EQ(hint(), "");
  EXPECT_EQ(engine.prefs().get_int(keys::kHowToPlay), HowToHints::kSteps);
  load();
  run(5);
  EXPECT_EQ(hint(), "") << "all followed: never again";

  // The settings' row puts them back.
  engine.prefs().set_int(keys::kHowToPlay, 0);
  load();
  EXPECT_EQ(hint(), HowToHints::text_of(HowToHints::Drive));
}

TEST_F(HowToMatch, the_rockets_out_say_switch_to_missiles_in_any_match) {
  // With all steps marked as followed no teaching hint is left, so a hint that shows up comes from
  // the empty launcher.
  engine.prefs().set_int(keys::kHowToPlay, HowToHints::kSteps);
  load();
  EXPECT_EQ(hint(), "");
  Launcher* rockets = weapons().current();
  ASSERT_NE(rockets, nullptr);
  // Setting the ammunition to 0 means nothing for a launcher that never runs out, so this is a
  // condition of the test.
  ASSERT_FALSE(rockets->infinite_ammo);
  rockets->ammo = 0;
  run(0.1f);
  EXPECT_EQ(hint(), HowToHints::kRocketsOut);
  weapons().switch_weapon();
  run(0.1f);
  EXPECT_EQ(hint(), "") << "on the missiles now";
}

}  // namespace
}  // namespace rr

/*
 * Checks that each mode button stores its mode at once and opens the garage through a background
 * load. Until that load completes the selection scene stays active, so a second press can still
 * replace the stored mode.
 */
#include "flow/mode/mode_selection.hpp"

#include <gtest/gtest.h>

#include "flow/flow_fixture.hpp"
#include "progress/preference_keys.hpp"

namespace rr::testing {
namespace {

using ModeTest = FlowTest;

TEST_F(ModeTest, EachButtonCoversStoresItsModeAndOpensTheGarageInTheBackground) {
  struct Case {
    const char* button;
    const char* mode;
  };
  for (const Case& c : {Case{"SandStormButton", "SandStorm"}, Case{"FrozenButton", "Frozen"},
                        Case{"MudButton", "MUD"}}) {
    SCOPED_TRACE(c.button);
    // Slows the clock before the load, so that reading 1 afterwards shows the scene resets it.
    engine.set_time_scale(0.3f);
    load(scenes::kModeSelection);
    EXPECT_FLOAT_EQ(engine.time_scale(), 1.0f);
    EXPECT_TRUE(engine.device().keep_screen_on());
    ASSERT_TRUE(press(c.button));
    EXPECT_TRUE(shown("Loading"));
    EXPECT_EQ(engine.prefs().get_string(keys::kMode), c.mode);
    EXPECT_EQ(engine.active_scene_name(), scenes::kModeSelection) << "a background load";
    run(0.1f);
    EXPECT_EQ(engine.active_scene_name(), scenes::kGarage);
  }
}

TEST_F(ModeTest, ASecondChoiceBeforeTheLoadCompletesOverwritesTheFirst) {
  load(scenes::kModeSelection);
  ASSERT_TRUE(press("SandStormButton"));
  ASSERT_TRUE(press("MudButton"));
  EXPECT_EQ(engine.prefs().get_string(keys::kMode), "MUD");
  run(0.1f);
  EXPECT_EQ(engine.active_scene_name(), scenes::kGarage);
}

}  // namespace
}  // namespace rr::testing

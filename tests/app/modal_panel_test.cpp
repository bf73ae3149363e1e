// A modal panel (the pause menu, a result dialog, the settings, the quit question) takes every
// press: nothing behind it can be reached by the mouse or the keys. The on-screen driving
// controls stay in the scene and can be pressed, but are drawn only once a touch has been seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "app/ui/ui_batch.hpp"
#include "app/ui/ui_input.hpp"
#include "app/ui/ui_layout.hpp"
#include "app/ui/ui_painter.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ui.hpp"
#include "scenario/scenario_runner.hpp"

namespace rr::app {
namespace modal_panel_test {

std::vector<std::string> reachable(Engine& e) {
  UiInput input;
  input.refresh(layout_ui(e, 1280, 720));
  std::vector<std::string> names;
  for (const auto& t : input.targets())
    if (Button* b = t.button.get()) names.push_back(b->game_object().name);
  return names;
}

bool has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(ModalPanel, only_the_panel_on_top_takes_presses) {
  struct Case {
    const char* script;
    const char* panel;   // the modal panel shown
    const char* inside;  // one of its buttons
    const char* behind;  // a button of the screen under it
  };
  const Case cases[] = {
      {"load GamePlay_687\nadvance 6\ncall UIManager_687.pauseFunction\nframes 2\n", "PauseMenu",
       "ResumeButton", "FireButton"},
      {"load GamePlay_687\nadvance 2\ncall GameManager_687.FailedDialog\nframes 2\n", "Fail_Store",
       "FailedRestartButton", "FireButton"},
      {"load MainMenu_687\nadvance 3\n", "ExitPanel", "ExitNoButton", "Play"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    std::ostringstream out, err;
    scenario::ScenarioRunner runner(scenario::scenario_game_setup, out, err);
    ASSERT_EQ(runner.run_text(c.script, "modal"), scenario::kPassed) << err.str();
    Engine& e = *runner.engine();
    ObjectRef panel = e.find_by_name(c.panel);
    ASSERT_TRUE(panel);
    panel->set_active(false);
    for (int i = 0; i < 30; ++i) e.frame(1.0f / 60);
    EXPECT_TRUE(has(reachable(e), c.behind)) << "without the panel the screen takes presses";
    EXPECT_EQ(modal_panel(layout_ui(e, 1280, 720)), -1);
    panel->set_active(true);
    for (int i = 0; i < 60; ++i) e.frame(1.0f / 60);
    std::vector<std::string> now = reachable(e);
    EXPECT_TRUE(has(now, c.inside));
    EXPECT_FALSE(has(now, c.behind)) << c.behind << " is reachable behind the panel";
    std::vector<UiNode> nodes = layout_ui(e, 1280, 720);
    int m = modal_panel(nodes);
    ASSERT_GE(m, 0);
    EXPECT_EQ(nodes[static_cast<size_t>(m)].object, panel);
  }
}

TEST(TouchControls, drawn_only_once_a_touch_is_seen_and_working_all_along) {
  std::ostringstream out, err;
  scenario::ScenarioRunner runner(scenario::scenario_game_setup, out, err);
  ASSERT_EQ(runner.run_text("load GamePlay_687\nadvance 6\n", "touch"), scenario::kPassed);
  Engine& e = *runner.engine();
  std::vector<UiNode> nodes = layout_ui(e, 1280, 720);
  UiInput input;
  input.refresh(nodes);
  EXPECT_TRUE(has(reachable(e), "AccelerateButton")) << "the controls keep working";
  UiBatch hidden_batch, shown_batch;
  UiPainter hidden(hidden_batch), shown(shown_batch);
  shown.set_touch_seen(true);
  hidden.paint(nodes, input, 0, 1280, 720);
  shown.paint(nodes, input, 0, 1280, 720);
  size_t controls = 0;
  for (const UiNode& n : nodes)
    if (GameObject* g = n.object.get(); g && g->active_in_hierarchy())
      for (GameObject* p = g; p; p = p->parent().get())
        if (p->name == UiPainter::kTouchControls && g->get_component<Button>()) ++controls;
  ASSERT_GE(controls, 5u);
  // Each control is at least one quad more when shown.
  EXPECT_GE(shown_batch.quad_count(), hidden_batch.quad_count() + controls);
}

}  // namespace modal_panel_test
}  // namespace rr::app

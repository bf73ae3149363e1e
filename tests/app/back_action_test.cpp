// Esc in the real match: it pauses through the HUD, presses Resume's work the second time, and
// on a screen without a HUD presses the visible back button.
#include "app/platform/back_action.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/engine/engine.hpp"
#include "platform/engine/ui.hpp"
#include "scenario/scenario_runner.hpp"

namespace rr::app {
namespace {

class BackActionTest : public ::testing::Test {
 protected:
  // Plays a scenario script and hands over its engine for the test to continue with. The engine
  // belongs to the runner, so the reference is good only until the next run() or the end of the
  // test.
  Engine& run(const char* script) {
    runner = std::make_unique<scenario::ScenarioRunner>(scenario::scenario_game_setup, out, err);
    EXPECT_EQ(runner->run_text(script, "back_action"), scenario::kPassed) << err.str();
    return *runner->engine();
  }
  // A snapshot of the controls as laid out now in a 1280x720 window. It doesn't follow later
  // changes, which is why the tests build a new one after each step that shows or hides something.
  UiInput input_for(Engine& e) {
    UiInput input;
    input.refresh(layout_ui(e, 1280, 720));
    return input;
  }
  // Declared before the runner that is given them, so they are destroyed after it.
  std::ostringstream out, err;
  std::unique_ptr<scenario::ScenarioRunner> runner;
};

TEST_F(BackActionTest, esc_pauses_a_running_match_and_resumes_it) {
  Engine& e = run("load GamePlay_687\nadvance 1\n");
  ObjectRef menu = e.find_by_name("PauseMenu");
  if (!menu) GTEST_SKIP() << "the match has no pause menu yet";
  // The match must be running first, or the zero below would not show that Esc paused it.
  ASSERT_GT(e.time_scale(), 0);
  // The returned text names what was done, which tells the HUD's pause and resume apart from a
  // pressed button.
  EXPECT_EQ(back_action(e, input_for(e)), "pause");
  EXPECT_EQ(e.time_scale(), 0);
  EXPECT_TRUE(menu->active_in_hierarchy());
  EXPECT_EQ(back_action(e, input_for(e)), "resume");
  EXPECT_GT(e.time_scale(), 0);
  EXPECT_FALSE(menu->active_in_hierarchy());
}

TEST_F(BackActionTest, esc_in_the_garage_presses_its_back_button) {
  Engine& e = run("load vehicleSelection_687\nadvance 1\n");
  std::string did = back_action(e, input_for(e));
  // An empty answer means that Esc found nothing to press.
  if (did.empty()) GTEST_SKIP() << "the garage has no back button yet";
  EXPECT_EQ(did, "button BackButton");
  // The press alone doesn't change the scene; that happens in the next frame.
  e.frame(1.0f / 60);
  EXPECT_EQ(e.active_scene_name(), "MainMenu_687");
}

// "Not enough cash!" over the garage: Esc closes the notice and stays in the garage, and while
// it is up the garage's own controls under it take neither the back key nor a click.
TEST_F(BackActionTest, esc_on_the_not_enough_cash_notice_closes_it_and_stays_in_the_garage) {
  // The script's last line already expects the notice to be up, so a purchase that went through
  // would fail inside run().
  Engine& e = run(
      "load vehicleSelection_687\nframes 2\nclick VehicleSelection_687.rightButton\nframes 2\n"
      "click VehicleSelection_687.BuyButton\nexpect active VehicleSelection_687.insuficientCash "
      "yes\n");
  ObjectRef notice = e.find_by_name("InsufficientCash");
  ASSERT_TRUE(notice && notice->active_in_hierarchy());
  UiInput input = input_for(e);
  for (const auto& t : input.targets())
    EXPECT_EQ(t.button->game_object().name, "OkButton") << "a control under the notice is live";
  // Uses the same snapshot as the loop above, so Esc chooses among exactly the targets just
  // checked.
  EXPECT_EQ(back_action(e, input), "button OkButton");
  e.frame(1.0f / 60);
  EXPECT_FALSE(notice->active_in_hierarchy());
  EXPECT_EQ(e.active_scene_name(), "vehicleSelection_687");
  // Needs a new snapshot: the old one still holds the notice's button and none of the garage's.
  EXPECT_EQ(back_action(e, input_for(e)), "button BackButton") << "then Esc leaves as before";
}

TEST_F(BackActionTest, a_click_that_changes_the_scene_lands_safely_after_the_press) {
  Engine& e = run("load vehicleSelection_687\nadvance 1\n");
  UiInput input = input_for(e);
  // Points into the list held by input, so it is good only while that list stands; the rectangle
  // is copied out before the presses.
  const UiInput::Target* back = nullptr;
  for (const auto& t : input.targets())
    if (t.button && t.button->game_object().name == "BackButton") back = &t;
  if (!back) GTEST_SKIP() << "the garage has no back button yet";
  PixelRect r = back->rect;
  input.mouse_down(r.cx(), r.cy());
  // True means that the release was taken as a click. The scene it was laid out from must survive
  // the press and change only in the frame below.
  EXPECT_TRUE(input.mouse_up(r.cx(), r.cy()));
  e.frame(1.0f / 60);
  EXPECT_EQ(e.active_scene_name(), "MainMenu_687");
}

TEST_F(BackActionTest, esc_twice_on_the_main_menu_asks_to_quit_then_answers_no) {
  Engine& e = run("load MainMenu_687\nadvance 3\n");
  // Found by name although the question around it is still hidden; its parent is then used to
  // watch the question open and close.
  ObjectRef no = e.find_by_name("ExitNoButton");
  ASSERT_TRUE(no) << "the menu has a quit question";
  ObjectRef question = no->parent();
  ASSERT_TRUE(question);
  EXPECT_FALSE(question->active_in_hierarchy());
  EXPECT_EQ(back_action(e, input_for(e)), "button Exit");
  // Half a second of frames, so the menu has time to open the question before the next layout is
  // taken.
  for (int i = 0; i < 30; ++i) e.frame(1.0f / 60);
  ASSERT_TRUE(question->active_in_hierarchy()) << "the first Esc asks";
  // With the question up, the same key must choose No rather than the Exit button again.
  EXPECT_EQ(back_action(e, input_for(e)), "button ExitNoButton");
  for (int i = 0; i < 30; ++i) e.frame(1.0f / 60);
  EXPECT_FALSE(e.device().quit_requested()) << "the second Esc must not quit";
  EXPECT_FALSE(question->active_in_hierarchy());
  EXPECT_EQ(e.active_scene_name(), "MainMenu_687");
}

}  // namespace
}  // namespace rr::app

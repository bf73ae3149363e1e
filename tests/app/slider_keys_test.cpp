// The settings panel's volume sliders without a mouse: the focus reaches them with the arrows
// (or the pad's d-pad and stick, which navigate the same way) and left and right move them,
// which the panel stores as the volume.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "app/ui/ui_input.hpp"
#include "app/ui/ui_layout.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/preference_store.hpp"
#include "platform/engine/ui.hpp"
#include "scenario/scenario_runner.hpp"

namespace rr::app {
namespace {

class SliderKeys : public ::testing::Test {
 protected:
  Engine& open_settings() {
    runner = std::make_unique<scenario::ScenarioRunner>(scenario::scenario_game_setup, out, err);
    EXPECT_EQ(runner->run_text("pref float Sound 0.5\npref float Music 0.5\nload MainMenu_687\n"
                               "frames 1\ncall Button@Settings.Press\nframes 30\n"
                               "call Slider@SoundSlider.SetValue 0.5\n"
                               "call Slider@MusicSlider.SetValue 0.5\n",
                               "slider_keys"),
              scenario::kPassed)
        << err.str();
    return *runner->engine();
  }
  void refresh(Engine& e) {
    e.frame(1.0f / 60);
    input.refresh(layout_ui(e, 1280, 720));
  }
  // The name of what has the focus ("" for nothing).
  std::string focused() {
    for (ObjectRef s : input.sliders())
      if (s && s->get_component<Slider>()->id() == input.focused()) return s->name;
    for (const auto& t : input.targets())
      if (t.button.id() == input.focused()) return t.button->game_object().name;
    return "";
  }
  // Moves the focus down until it is on `name`; false when it never gets there.
  bool focus_down_to(Engine& e, const std::string& name) {
    for (int i = 0; i < 20; ++i) {
      if (focused() == name) return true;
      input.navigate(NavDirection::Down);
      refresh(e);
    }
    return focused() == name;
  }
  std::ostringstream out, err;
  std::unique_ptr<scenario::ScenarioRunner> runner;
  UiInput input;
};

TEST_F(SliderKeys, the_arrows_reach_each_volume_slider_and_move_it_by_tenths) {
  Engine& e = open_settings();
  refresh(e);
  ASSERT_GE(input.sliders().size(), 2u) << "the settings panel shows its two sliders";
  input.navigate(NavDirection::Down);  // the first press only shows the focus
  refresh(e);
  struct Case {
    const char* slider;
    const char* key;  // where the panel stores it
    NavDirection dir;
    int presses;
    float stored;
  };
  const Case cases[] = {
      {"SoundSlider", "Sound", NavDirection::Right, 2, 0.7f},
      {"SoundSlider", "Sound", NavDirection::Left, 9, 0.0f},  // stops at the end
      {"MusicSlider", "Music", NavDirection::Right, 3, 0.8f},
      {"MusicSlider", "Music", NavDirection::Right, 5, 1.0f},
      {"MusicSlider", "Music", NavDirection::Left, 4, 0.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slider + std::string(" ") + std::to_string(c.presses));
    ASSERT_TRUE(focus_down_to(e, c.slider)) << "focus stuck on " << focused();
    for (int i = 0; i < c.presses; ++i) {
      input.navigate(c.dir);
      refresh(e);
    }
    EXPECT_EQ(focused(), c.slider) << "left and right move the slider, not the focus";
    EXPECT_NEAR(e.prefs().get_float(c.key), c.stored, 1e-4f);
  }
  // Down again leaves the slider for what is below it.
  input.navigate(NavDirection::Down);
  refresh(e);
  EXPECT_NE(focused(), "MusicSlider");
  EXPECT_NE(focused(), "");
}

TEST_F(SliderKeys, tab_goes_through_sliders_and_buttons_alike) {
  Engine& e = open_settings();
  refresh(e);
  size_t all = input.targets().size() + input.sliders().size();
  std::set<std::string> seen;
  for (size_t i = 0; i <= all; ++i) {
    input.navigate(NavDirection::Next);
    refresh(e);
    seen.insert(focused());
  }
  EXPECT_EQ(seen.size(), all);
  EXPECT_TRUE(seen.count("SoundSlider") && seen.count("MusicSlider"));
}

}  // namespace
}  // namespace rr::app

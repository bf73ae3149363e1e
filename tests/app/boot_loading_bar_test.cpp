// The boot screen's loading bar fills over the wait before the main menu on a later run and
// after the privacy policy is accepted on the first, stays away while the privacy question
// waits, and lies inside the game's area below the screen's texts at every window size.
#include "app/ui/boot_loading_bar.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/ui/ui_layout.hpp"
#include "flow/boot/game_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ui.hpp"
#include "progress/scene_names.hpp"
#include "scenario/scenario_runner.hpp"

namespace rr::app {
namespace boot_loading_bar_test {

struct Case {
  const char* name;
  const char* script;      // up to the moment the wait may start
  bool waits_for_consent;  // the question is shown and nothing counts down
};

TEST(BootLoadingBar, fills_over_the_wait_for_the_menu_on_first_and_later_runs) {
  const Case cases[] = {
      {"later run", "pref int FirstTimeInGame 1\nboot\n", false},
      {"first run, accepted", "boot\nadvance 2\ncall PrivacyListener.AcceptPolicy\n", false},
      {"first run, not yet accepted", "boot\nadvance 2\n", true},
  };
  const float total = GameManager::kMenuDelay;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BootLoadingBar bar;
    std::ostringstream out, err;
    scenario::ScenarioRunner runner(
        [&](Engine& e) {
          scenario::scenario_game_setup(e);
          e.add_system(Stage::Observe, [&bar](Engine& en) { bar.update(en); });
        },
        out, err);
    ASSERT_EQ(runner.run_text(c.script, c.name), scenario::kPassed) << err.str();
    Engine& e = *runner.engine();
    if (c.waits_for_consent) {
      for (int i = 0; i < 600; ++i) e.frame(1.0f / 60);
      EXPECT_FALSE(bar.progress()) << "no bar while the privacy question waits";
      EXPECT_EQ(e.active_scene_index(), scenes::kBootIndex);
      continue;
    }
    // The wait is sampled every half second: the bar rises with it and is full when the menu
    // comes.
    float last = -1;
    int samples = 0;
    double begun = e.time().time;
    while (e.active_scene_index() == scenes::kBootIndex && e.time().time - begun < total + 2) {
      for (int i = 0; i < 30 && e.active_scene_index() == scenes::kBootIndex; ++i)
        e.frame(1.0f / 60);
      if (e.active_scene_index() != scenes::kBootIndex) break;
      ASSERT_TRUE(bar.progress()) << "at " << e.time().time - begun << " s";
      float p = *bar.progress();
      EXPECT_GT(p, last) << "the bar only rises";
      EXPECT_NEAR(p, static_cast<float>(e.time().time - begun) / total, 0.02f)
          << "at " << e.time().time - begun << " s";
      last = p;
      ++samples;
    }
    EXPECT_EQ(e.active_scene_index(), scenes::kMainMenuIndex) << "the menu came";
    EXPECT_GE(samples, 14);
    EXPECT_GT(last, 0.9f) << "nearly full just before the menu";
    e.frame(1.0f / 60);
    EXPECT_FALSE(bar.progress()) << "the menu shows no bar";
  }
}

bool overlaps(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(BootLoadingBar, lies_inside_the_game_area_and_over_no_text_of_the_boot_screen) {
  const char* scripts[] = {"pref int FirstTimeInGame 1\nboot\nadvance 1\n",
                           "boot\nadvance 1\ncall PrivacyListener.AcceptPolicy\nadvance 1\n"};
  for (const char* script : scripts) {
    std::ostringstream out, err;
    scenario::ScenarioRunner runner(scenario::scenario_game_setup, out, err);
    ASSERT_EQ(runner.run_text(script, "bar"), scenario::kPassed) << err.str();
    Engine& e = *runner.engine();
    for (auto [W, H] : {std::pair{1280, 720}, {1920, 1080}, {800, 600}}) {
      SCOPED_TRACE(std::string(script) + " at " + std::to_string(W) + "x" + std::to_string(H));
      // A banner's strip above: the bar stays inside what the game has.
      PixelRect area{0, 50, static_cast<float>(W), static_cast<float>(H) - 50};
      PixelRect t = BootLoadingBar::track(area, H);
      EXPECT_GT(t.w, area.w * 0.3f);
      EXPECT_GT(t.h, 6.0f);
      EXPECT_GE(t.x, area.x);
      EXPECT_GE(t.y, area.y);
      EXPECT_LE(t.x + t.w, area.x + area.w);
      EXPECT_LE(t.y + t.h, area.y + area.h);
      // What is seen: the texts drawn after the last cover across the area (the splash, or the
      // loading cover over the accepted question; a cover spans the area's width or height).
      std::vector<UiNode> nodes = layout_ui(e, area);
      size_t seen_from = 0;
      for (size_t i = 0; i < nodes.size(); ++i) {
        GameObject* g = nodes[i].object.get();
        auto* img = g ? g->get_component<Image>() : nullptr;
        if (img && g->active_in_hierarchy() && img->color.a >= 0.5f &&
            (nodes[i].rect.w >= area.w - 1 || nodes[i].rect.h >= area.h - 1))
          seen_from = i;
      }
      int texts = 0;
      for (size_t i = seen_from; i < nodes.size(); ++i) {
        const UiNode& n = nodes[i];
        GameObject* g = n.object.get();
        auto* text = g ? g->get_component<Text>() : nullptr;
        if (!text || !g->active_in_hierarchy() || text->text.empty()) continue;
        ++texts;
        EXPECT_FALSE(overlaps(n.rect, t)) << g->name << " \"" << text->text << "\" under the bar";
      }
      EXPECT_GT(texts, 0) << "the boot screen's texts were looked at";
    }
  }
}

}  // namespace boot_loading_bar_test
}  // namespace rr::app

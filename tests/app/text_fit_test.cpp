// Every screen at 1280x720, 1920x1080 and 800x600: each text fits its box at the size it is drawn
// at (no word runs out of its button), and each text, bar and button lies inside the element it
// belongs to (the garage's stat bars inside their panel).
#include "app/ui/text_fit.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/ui/ui_layout.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ui.hpp"
#include "scenario/scenario_runner.hpp"

namespace rr::app {
namespace text_fit_test {

struct Screen {
  const char* script;
  std::vector<const char*> panels;  // shown one at a time on top of the screen
};

bool inside(const PixelRect& in, const PixelRect& out) {
  return in.x >= out.x - 1 && in.y >= out.y - 1 && in.x + in.w <= out.x + out.w + 1 &&
         in.y + in.h <= out.y + out.h + 1;
}

TEST(TextFit, every_text_fits_its_box_and_every_element_its_parent_on_every_screen) {
  FontAtlas font;
  std::string path = FontAtlas::default_font_path();
  if (path.empty() || !font.load(path)) GTEST_SKIP() << "no DejaVu font installed";
  const Screen screens[] = {
      {"boot\nadvance 1\n", {}},
      {"load MainMenu_687\nadvance 3\n", {"SettingsPanel", "ExitPanel", "WatchVideoPanel"}},
      {"load vehicleSelection_687\nadvance 2\n", {"LevelList"}},
      {"load GamePlay_687\nadvance 6\n", {"PauseMenu", "Success_Store", "Fail_Store"}},
      {"load GameOver\nadvance 1\n", {}},
      {"load ModeSelection\nadvance 1\n", {}},
  };
  int texts = 0;
  for (const Screen& s : screens) {
    for (int panel = -1; panel < static_cast<int>(s.panels.size()); ++panel) {
      std::ostringstream out, err;
      scenario::ScenarioRunner runner(scenario::scenario_game_setup, out, err);
      ASSERT_EQ(runner.run_text(s.script, "fit"), scenario::kPassed) << err.str();
      Engine& e = *runner.engine();
      std::string shown = "the screen";
      if (panel >= 0) {
        ObjectRef p = e.find_by_name(s.panels[static_cast<size_t>(panel)]);
        if (!p) continue;  // a screen without that panel
        p->set_active(true);
        shown = p->name;
        for (int i = 0; i < 90; ++i) e.frame(1.0f / 60);  // slides and fades settle
      }
      for (auto [W, H] : {std::pair{1280, 720}, {1920, 1080}, {800, 600}}) {
        std::vector<UiNode> nodes = layout_ui(e, W, H);
        for (size_t i = 0; i < nodes.size(); ++i) {
          const UiNode& n = nodes[i];
          GameObject* g = n.object.get();
          if (!g || !g->active_in_hierarchy()) continue;
          std::string where = std::string(s.script).substr(0, 30) + " / " + shown + " at " +
                              std::to_string(W) + "x" + std::to_string(H) + ": " + g->name;
          if (auto* t = g->get_component<Text>();
              t && t->is_active_and_enabled() && !t->text.empty() && n.rect.w > 0) {
            ++texts;
            float px = std::max(4.0f, t->font_size * n.scale);
            TextSetting set = fit_text(font, t->text, n.rect.w, n.rect.h, px);
            float widest = 0;
            for (const std::string& l : set.lines)
              widest = std::max(widest, font.measure(l, set.px));
            EXPECT_LE(widest, n.rect.w + 1) << where << " \"" << t->text << "\" runs out";
            EXPECT_GE(set.px, px * 0.6f) << where << " \"" << t->text << "\" shrinks too far";
          }
          // Texts, bars and buttons lie inside the element they belong to (not the canvas).
          bool checked = g->get_component<Text>() || g->get_component<Button>() ||
                         (g->get_component<Image>() && g->get_component<Image>()->sprite == "bar");
          if (!checked || n.depth < 2) continue;
          for (size_t j = i; j-- > 0;)
            if (nodes[j].object == g->parent()) {
              // Only a visible element is something to lie inside (a slot that carries a tile
              // sliding in is not).
              if (!nodes[j].object->get_component<Image>()) break;
              const PixelRect& parent = nodes[j].rect;
              bool screen_sized = parent.w >= W - 1 && parent.h >= H - 1;
              if (!screen_sized && parent.w > 0) {
                EXPECT_TRUE(inside(n.rect, parent))
                    << where << " lies outside its parent " << nodes[j].object->name;
              }
              break;
            }
        }
      }
    }
  }
  EXPECT_GT(texts, 100);
}

}  // namespace text_fit_test
}  // namespace rr::app

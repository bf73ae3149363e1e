// Every screen at 1280x720, 1920x1080 and 800x600: each text fits its box at the size it is drawn
// at (no word runs out of its button), each text, bar and button lies inside the element it
// belongs to (the garage's stat bars inside their panel), and nothing lies under the notice that
// progress is not being saved.
#include "app/ui/text_fit.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/ads/ad_presenter.hpp"
#include "app/game_view.hpp"
#include "app/ui/save_notice.hpp"
#include "app/ui/ui_layout.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/preference_store.hpp"
#include "platform/engine/ui.hpp"
#include "scenario/scenario_runner.hpp"
#include "support/temp_dir.hpp"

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

const Screen kScreens[] = {
    {"boot\nadvance 1\n", {}},
    {"load MainMenu_687\nadvance 3\n", {"SettingsPanel", "ExitPanel", "WatchVideoPanel"}},
    {"load vehicleSelection_687\nadvance 2\n", {"LevelList"}},
    {"load GamePlay_687\nadvance 6\n", {"PauseMenu", "Success_Store", "Fail_Store"}},
    {"load GameOver\nadvance 1\n", {}},
    {"load ModeSelection\nadvance 1\n", {}},
};

const std::pair<int, int> kSizes[] = {{1280, 720}, {1920, 1080}, {800, 600}};

// Runs `look` on every screen, bare and with each of its panels on top; `shown` says which.
void each_screen(const std::function<void(Engine&, const std::string& shown)>& look) {
  for (const Screen& s : kScreens) {
    for (int panel = -1; panel < static_cast<int>(s.panels.size()); ++panel) {
      std::ostringstream out, err;
      scenario::ScenarioRunner runner(scenario::scenario_game_setup, out, err);
      ASSERT_EQ(runner.run_text(s.script, "fit"), scenario::kPassed) << err.str();
      Engine& e = *runner.engine();
      std::string shown = std::string(s.script).substr(0, 30) + " / the screen";
      if (panel >= 0) {
        ObjectRef p = e.find_by_name(s.panels[static_cast<size_t>(panel)]);
        if (!p) continue;  // a screen without that panel
        p->set_active(true);
        shown = std::string(s.script).substr(0, 30) + " / " + p->name;
        for (int i = 0; i < 90; ++i) e.frame(1.0f / 60);  // slides and fades settle
      }
      look(e, shown);
    }
  }
}

bool overlaps(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(TextFit, every_text_fits_its_box_and_every_element_its_parent_on_every_screen) {
  FontAtlas font;
  std::string path = FontAtlas::default_font_path();
  if (path.empty() || !font.load(path)) GTEST_SKIP() << "no DejaVu font installed";
  int texts = 0;
  each_screen([&](Engine& e, const std::string& shown) {
    for (auto [W, H] : kSizes) {
      std::vector<UiNode> nodes = layout_ui(e, W, H);
      for (size_t i = 0; i < nodes.size(); ++i) {
        const UiNode& n = nodes[i];
        GameObject* g = n.object.get();
        if (!g || !g->active_in_hierarchy()) continue;
        std::string where =
            shown + " at " + std::to_string(W) + "x" + std::to_string(H) + ": " + g->name;
        if (auto* t = g->get_component<Text>();
            t && t->is_active_and_enabled() && !t->text.empty() && n.rect.w > 0) {
          ++texts;
          float px = std::max(4.0f, t->font_size * n.scale);
          TextSetting set = fit_text(font, t->text, n.rect.w, n.rect.h, px);
          float widest = 0;
          for (const std::string& l : set.lines) widest = std::max(widest, font.measure(l, set.px));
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
  });
  EXPECT_GT(texts, 100);
}

// The three mode buttons are one row of like choices: their words are drawn at one size, not
// SANDSTORM shrunk to fit beside a FROZEN and a MUD twice its height.
TEST(TextFit, the_mode_buttons_write_their_names_at_one_size) {
  FontAtlas font;
  std::string path = FontAtlas::default_font_path();
  if (path.empty() || !font.load(path)) GTEST_SKIP() << "no DejaVu font installed";
  std::ostringstream out, err;
  scenario::ScenarioRunner runner(scenario::scenario_game_setup, out, err);
  ASSERT_EQ(runner.run_text("load ModeSelection\nadvance 1\n", "modes"), scenario::kPassed)
      << err.str();
  Engine& e = *runner.engine();
  for (auto [W, H] : kSizes) {
    std::vector<float> sizes;
    for (const UiNode& n : layout_ui(e, W, H)) {
      GameObject* g = n.object.get();
      GameObject* parent = g ? g->parent().get() : nullptr;
      auto* t = g ? g->get_component<Text>() : nullptr;
      if (!t || !parent) continue;
      if (parent->name != "SandStormButton" && parent->name != "FrozenButton" &&
          parent->name != "MudButton")
        continue;
      sizes.push_back(fit_text(font, t->text, n.rect.w, n.rect.h, t->font_size * n.scale).px);
    }
    ASSERT_EQ(sizes.size(), 3u);
    auto [lo, hi] = std::minmax_element(sizes.begin(), sizes.end());
    EXPECT_LE(*hi - *lo, 1.0f) << W << "x" << H << ": from " << *lo << " to " << *hi << " px";
  }
}

// Margins a player can see (a hundredth of the window's width): a bar never runs to its panel's
// edge, and no button touches the window's edge, where it reads as cut off.
TEST(TextFit, bars_keep_clear_of_their_panel_and_buttons_of_the_window_edge) {
  int bars = 0, buttons = 0;
  each_screen([&](Engine& e, const std::string& shown) {
    for (auto [W, H] : kSizes) {
      std::vector<UiNode> nodes = layout_ui(e, W, H);
      const PixelRect window{0, 0, static_cast<float>(W), static_cast<float>(H)};
      const float margin = window.w / 100;
      for (size_t i = 0; i < nodes.size(); ++i) {
        const UiNode& n = nodes[i];
        GameObject* g = n.object.get();
        if (!g || !g->active_in_hierarchy() || n.rect.w <= 0) continue;
        std::string where =
            shown + " at " + std::to_string(W) + "x" + std::to_string(H) + ": " + g->name;
        auto* image = g->get_component<Image>();
        bool bar = image && image->sprite == "bar";
        PixelRect room = window;
        if (bar) {
          for (size_t j = i; j-- > 0;)
            if (nodes[j].object == g->parent()) {
              room = nodes[j].rect;
              break;
            }
          if (room.w >= window.w - 1 && room.h >= window.h - 1) continue;  // a screen-wide bar
          ++bars;
        } else if (g->get_component<Button>()) {
          // Only what lies in the window counts: a tile parked out of view is meant to be off it.
          if (!overlaps(n.rect, window)) continue;
          ++buttons;
        } else {
          continue;
        }
        // `inside` forgives a pixel; the margin does not.
        const float m = margin + 1;
        EXPECT_TRUE(
            inside(n.rect, PixelRect{room.x + m, room.y + m, room.w - 2 * m, room.h - 2 * m}))
            << where << (bar ? " runs to its panel's edge" : " touches the window's edge") << " ("
            << n.rect.x << "," << n.rect.y << " " << n.rect.w << "x" << n.rect.h << " in " << room.x
            << "," << room.y << " " << room.w << "x" << room.h << ")";
      }
    }
  });
  EXPECT_GT(bars, 10);
  EXPECT_GT(buttons, 100);
}

// While progress cannot be saved, the notice saying so takes a strip of its own: no text or
// control of any screen (the main menu's FREE GIFT among them) lies under it, and its own text
// fits its band. Once the store saves again the strip is given back.
TEST(TextFit, the_not_saving_notice_lies_over_no_text_or_control_of_any_screen) {
  FontAtlas font;
  std::string font_path = FontAtlas::default_font_path();
  if (font_path.empty() || !font.load(font_path)) GTEST_SKIP() << "no DejaVu font installed";
  rr::testing::TempDir dir;
  std::string file = (dir.path() / "prefs.sqlite").string();
  auto first = PreferenceStore::open(file);
  ASSERT_TRUE(first);
  std::shared_ptr<PreferenceStore> waiting = PreferenceStore::open(file);
  ASSERT_TRUE(waiting);
  ASSERT_EQ(waiting->saving(), PreferenceStore::Saving::Waiting) << "a second copy waits";
  const std::string notice = save_notice_text(*waiting);
  ASSERT_FALSE(notice.empty());
  int controls = 0;
  bool saw_gift = false;
  each_screen([&](Engine& e, const std::string& shown) {
    e.set_prefs(waiting);
    for (auto [W, H] : kSizes) {
      std::string at = shown + " at " + std::to_string(W) + "x" + std::to_string(H);
      PixelRect whole = game_area(e, W, H);
      PixelRect strip = save_notice_strip(*waiting, whole, H);
      EXPECT_GT(strip.h, 20.0f) << at;
      SaveNoticeLook look = save_notice_look(*waiting, whole, H);
      EXPECT_TRUE(inside(look.band, strip)) << at << ": the band lies in its strip";
      TextSetting set = fit_text(font, notice, look.text.w, look.text.h, look.px);
      float widest = 0;
      for (const std::string& l : set.lines) widest = std::max(widest, font.measure(l, set.px));
      EXPECT_LE(widest, look.text.w + 1) << at << ": the notice runs out of its band";
      EXPECT_LE(font.line_height(set.px) * static_cast<float>(set.lines.size()), look.text.h + 1)
          << at << ": the notice's lines spill out of its band";
      EXPECT_GE(set.px, look.px * 0.6f) << at << ": the notice shrinks too far";
      for (const UiNode& n : layout_ui(e, GameView::ui_area(e, W, H))) {
        GameObject* g = n.object.get();
        if (!g || !g->active_in_hierarchy() || n.rect.w <= 0) continue;
        auto* t = g->get_component<Text>();
        bool text = t && t->is_active_and_enabled() && !t->text.empty();
        if (!text && !g->get_component<Button>()) continue;
        ++controls;
        saw_gift = saw_gift || (text && t->text == "FREE GIFT");
        EXPECT_FALSE(overlaps(n.rect, look.band)) << at << ": " << g->name << " lies under it";
      }
    }
  });
  EXPECT_GT(controls, 100);
  EXPECT_TRUE(saw_gift) << "the main menu's FREE GIFT was looked at";
  first.reset();
  ASSERT_TRUE(waiting->retry()) << waiting->problem();
  PixelRect whole{0, 0, 1280, 720};
  EXPECT_FLOAT_EQ(below_save_notice(*waiting, whole, 720).h, 720.0f)
      << "a store that saves again gives the strip back";
}

}  // namespace text_fit_test
}  // namespace rr::app

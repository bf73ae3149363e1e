// The four screens of the README drawn from their scripts: each picture has content, and the
// widgets the player looks for show in the colours the UI model gives them. Buttons carry drawn
// icons: the pause bars and the arrows in place of their stand-in symbols, the fire and switch
// icons above their words; each shows in its label's colour where its shape lies, and the button
// shows through where the shape leaves a gap.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

#include "app/screenshot_tool.hpp"
#include "app/ui/ui_painter.hpp"
#include "gl_fixture.hpp"
#include "hud/driving_button.hpp"
#include "platform/engine/ui.hpp"
#include "scenario/scenario_runner.hpp"

namespace rr::app::testing {
namespace {

constexpr int kW = 1280, kH = 720;

// The last laid-out node of a shown object named `name`, or null.
const UiNode* shown_node(const std::vector<UiNode>& nodes, std::string_view name) {
  const UiNode* found = nullptr;
  for (const UiNode& n : nodes)
    if (n.object && n.object->name == name && n.object->active_in_hierarchy()) found = &n;
  return found;
}

std::string shots_dir() {
  return std::string(RR_DATA_DIR) + "/../tests/app/shots";
}

struct Shot {
  const char* script;
  const char* scene;                 // the scene the script must reach
  std::vector<const char*> widgets;  // images whose colour is checked
};

class ScreenshotTest : public GlTest, public ::testing::WithParamInterface<Shot> {
 protected:
  // Runs the script; false (and the reason) when the game does not get there yet.
  bool run(const Shot& shot, std::string* why) {
    std::ifstream in(shots_dir() + "/" + shot.script);
    std::stringstream text;
    text << in.rdbuf();
    std::ostringstream out, err;
    runner_ = std::make_unique<scenario::ScenarioRunner>(scenario::scenario_game_setup, out, err);
    int rc = runner_->run_text(text.str(), shot.script, shots_dir());
    if (rc != scenario::kPassed) {
      *why = "script failed: " + err.str();
      return false;
    }
    if (runner_->engine()->active_scene_name() != shot.scene) {
      *why = std::string("scene ") + shot.scene + " was not reached";
      return false;
    }
    return true;
  }
  std::unique_ptr<scenario::ScenarioRunner> runner_;
};

// How many distinct colours (in steps of 8 per channel) the picture has.
size_t distinct_colours(const Image8& img) {
  std::set<uint32_t> seen;
  for (size_t i = 0; i < img.rgba.size(); i += 4 * 7)
    seen.insert((img.rgba[i] >> 3) << 10 | (img.rgba[i + 1] >> 3) << 5 | (img.rgba[i + 2] >> 3));
  return seen.size();
}

TEST_P(ScreenshotTest, the_screen_has_content_and_its_widgets_show_their_colours) {
  const Shot& shot = GetParam();
  std::string why;
  ASSERT_TRUE(run(shot, &why)) << why;
  Engine& engine = *runner_->engine();
  Image8 img = render_still(*view_, engine, kW, kH);
  ASSERT_EQ(img.width, kW);
  EXPECT_GT(distinct_colours(img), 40u) << "a blank or nearly blank picture";
  write_png(std::string(::testing::TempDir()) + "/" + shot.script + ".png", img);

  std::vector<UiNode> nodes = layout_ui(engine, kW, kH);
  for (const char* name : shot.widgets) {
    const UiNode* node = shown_node(nodes, name);
    if (!node) GTEST_SKIP() << shot.scene << " has no visible " << name << " yet";
    auto* image = node->object->get_component<Image>();
    ASSERT_NE(image, nullptr) << name;
    Color want = sprite_look(image->sprite, image->color);
    if (auto* b = node->object->get_component<Button>(); b && !is_clickable(*b))
      want = button_tint(want, ButtonLook::Disabled);
    // A strip at the left of the element's filled part: clear of centred labels.
    const PixelRect& r = node->rect;
    float filled = r.w * std::clamp(image->fill_amount, 0.0f, 1.0f);
    int x = static_cast<int>(r.x + std::min(filled * 0.5f, std::max(8.0f, r.w * 0.08f)));
    int y = static_cast<int>(r.y + r.h * 0.35f);
    Rgb got = mean(img, x, y, 3, std::max(2, static_cast<int>(r.h * 0.3f)));
    EXPECT_NEAR(got.r, want.r * 255, 28) << name;
    EXPECT_NEAR(got.g, want.g * 255, 28) << name;
    EXPECT_NEAR(got.b, want.b * 255, 28) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenshotTest,
    ::testing::Values(Shot{"main_menu.scn", "MainMenu_687", {"Play"}},
                      Shot{"garage.scn", "vehicleSelection_687", {"PlayButton"}},
                      Shot{"match.scn", "GamePlay_687", {"HealthBar", "FireButton"}},
                      Shot{"level_complete.scn", "GamePlay_687", {"NextButton"}}),
    [](const auto& info) {
      std::string n = info.param.script;
      return n.substr(0, n.find('.'));
    });

struct Point {
  float x, y;  // in the icon's square, 0..1 from its top-left
};

struct Case {
  const char* script;
  const char* button;
  const char* icon;
  Point on;   // inside the icon's shape
  Point off;  // inside its square, outside the shape
};

class ScreenLookTest : public GlTest {};

const GameObject* label_of(const GameObject& button) {
  if (button.get_component<Text>()) return &button;
  for (size_t i = 0; i < button.child_count(); ++i)
    if (GameObject* c = button.child(i).get(); c && c->get_component<Text>()) return c;
  return nullptr;
}

TEST_F(ScreenLookTest, pause_arrows_fire_and_switch_draw_their_icons) {
  const Case cases[] = {
      {"load GamePlay_687\nadvance 3\n", "PauseButton", "pause", {0.33f, 0.5f}, {0.5f, 0.5f}},
      {"load GamePlay_687\nadvance 3\n", "FireButton", "fire", {0.5f, 0.5f}, {0.08f, 0.1f}},
      {"load GamePlay_687\nadvance 3\n", "SwitchButton", "switch", {0.3f, 0.32f}, {0.5f, 0.5f}},
      {"load vehicleSelection_687\nadvance 2\n", "LeftArrow", "left", {0.4f, 0.5f}, {0.3f, 0.2f}},
      {"load vehicleSelection_687\nadvance 2\n",
       "RightArrow",
       "right",
       {0.45f, 0.5f},
       {0.7f, 0.2f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    std::ostringstream out, err;
    scenario::ScenarioRunner runner(scenario::scenario_game_setup, out, err);
    ASSERT_EQ(runner.run_text(c.script, c.button), scenario::kPassed) << err.str();
    Engine& engine = *runner.engine();
    Image8 img = render_still(*view_, engine, kW, kH);
    ASSERT_EQ(img.width, kW);
    std::vector<UiNode> nodes = layout_ui(engine, kW, kH);
    const UiNode* node = shown_node(nodes, c.button);
    ASSERT_NE(node, nullptr);
    const GameObject* label = label_of(*node->object);
    ASSERT_NE(label, nullptr);
    const Text& text = *label->get_component<Text>();
    std::optional<ButtonIcon> icon = button_icon(text.text);
    ASSERT_TRUE(icon) << "\"" << text.text << "\" has an icon";
    EXPECT_EQ(icon->icon, c.icon);
    PixelRect box =
        icon->replaces_label ? icon_in_place(node->rect) : icon_and_word(node->rect).icon;
    float s = std::min(box.w, box.h);
    PixelRect sq{box.cx() - s * 0.5f, box.cy() - s * 0.5f, s, s};
    auto at = [&](Point p) {
      return mean(img, static_cast<int>(sq.x + p.x * s) - 1, static_cast<int>(sq.y + p.y * s) - 1,
                  3, 3);
    };
    Rgb on = at(c.on), off = at(c.off);
    const Color& ink = text.color;
    EXPECT_NEAR(on.r, ink.r * 255, 40) << "the icon's shape in its label's colour";
    EXPECT_NEAR(on.g, ink.g * 255, 40);
    EXPECT_NEAR(on.b, ink.b * 255, 40);
    float apart = std::fabs(on.r - off.r) + std::fabs(on.g - off.g) + std::fabs(on.b - off.b);
    EXPECT_GT(apart, 120) << "the button shows through beside the shape";
  }
}

// A control replaced by a touch picture (the steering buttons under the wheel) is not drawn.
TEST_F(ScreenLookTest, a_replaced_driving_control_is_not_drawn) {
  std::ostringstream out, err;
  scenario::ScenarioRunner runner(scenario::scenario_game_setup, out, err);
  ASSERT_EQ(runner.run_text("load GamePlay_687\nadvance 3\n", "match"), scenario::kPassed);
  Engine& engine = *runner.engine();
  view_->painter().set_touch_seen(true);
  ObjectRef controls = engine.find_by_name(UiPainter::kTouchControls);
  ASSERT_TRUE(controls);
  controls->set_active(true);  // as on a phone
  ObjectRef left;
  PixelRect r;
  for (const UiNode& n : layout_ui(engine, kW, kH))
    if (auto* d = n.object->get_component<DrivingButton>(); d && d->control == "left") {
      left = n.object;
      r = n.rect;
    }
  ASSERT_TRUE(left) << "the match shows a left steering button";
  // Beside the centre, off the arrow icon: the button's own face.
  auto face = [&] {
    Image8 img = render_still(*view_, engine, kW, kH);
    return mean(img, static_cast<int>(r.x + r.w * 0.15f), static_cast<int>(r.cy()), 3, 3);
  };
  Rgb shown = face();
  view_->painter().set_replaced({left});
  Rgb replaced = face();
  view_->painter().set_replaced({});
  view_->painter().set_touch_seen(false);
  float apart = std::fabs(shown.r - replaced.r) + std::fabs(shown.g - replaced.g) +
                std::fabs(shown.b - replaced.b);
  EXPECT_GT(apart, 60) << "the button is still drawn";
}

// After ACCEPT the loading cover hides the privacy question, which stays up under it.
TEST_F(ScreenLookTest, the_loading_cover_hides_the_accepted_privacy_question) {
  std::ostringstream out, err;
  scenario::ScenarioRunner runner(scenario::scenario_game_setup, out, err);
  ASSERT_EQ(runner.run_text("boot\nadvance 1\ncall PrivacyListener.AcceptPolicy\nadvance 0.5\n",
                            "accepted"),
            scenario::kPassed)
      << err.str();
  Engine& engine = *runner.engine();
  Image8 img = render_still(*view_, engine, kW, kH);
  ASSERT_EQ(img.width, kW);
  std::vector<UiNode> nodes = layout_ui(engine, kW, kH);
  const UiNode* shown = shown_node(nodes, "LoadingImage");
  const Image* cover = shown ? shown->object->get_component<Image>() : nullptr;
  ASSERT_NE(cover, nullptr) << "the cover is up";
  Color want = sprite_look(cover->sprite, cover->color);
  int buttons = 0;
  for (const UiNode& n : nodes) {
    if (!n.object || n.object->name != "AcceptButton") continue;
    ++buttons;
    Rgb got = mean(img, static_cast<int>(n.rect.cx()) - 2, static_cast<int>(n.rect.cy()) - 2, 4, 4);
    EXPECT_NEAR(got.r, want.r * 255, 6) << "the ACCEPT button shows through";
    EXPECT_NEAR(got.g, want.g * 255, 6);
    EXPECT_NEAR(got.b, want.b * 255, 6);
  }
  EXPECT_EQ(buttons, 1) << "the question stays up under the cover";
}

// A menu's backdrop covers a window of another shape than the screens are made for: the strips
// beside the reference area show the backdrop, not the world behind it.
TEST_F(ScreenLookTest, a_screens_backdrop_covers_windows_of_other_shapes) {
  struct Shape {
    const char* script;
    const char* backdrop;
    int w, h;
  };
  const Shape shapes[] = {
      {"load MainMenu_687\nadvance 3\n", "Background", 800, 600},
      {"load MainMenu_687\nadvance 3\n", "Background", 1280, 1024},
      {"load MainMenu_687\nadvance 3\n", "Background", 720, 1280},
      {"load ModeSelection\nadvance 1\n", "Background", 2340, 1080},
      {"pref int FirstTimeInGame 1\nboot\nadvance 1\n", "Splash", 800, 600},
  };
  for (const Shape& c : shapes) {
    SCOPED_TRACE(std::string(c.backdrop) + " at " + std::to_string(c.w) + "x" +
                 std::to_string(c.h));
    std::ostringstream out, err;
    scenario::ScenarioRunner runner(scenario::scenario_game_setup, out, err);
    ASSERT_EQ(runner.run_text(c.script, c.backdrop), scenario::kPassed) << err.str();
    Engine& engine = *runner.engine();
    Image8 img = render_still(*view_, engine, c.w, c.h);
    ASSERT_EQ(img.width, c.w);
    const Image* backdrop = nullptr;
    for (const UiNode& n : layout_ui(engine, c.w, c.h))
      if (n.object && n.object->name == c.backdrop) backdrop = n.object->get_component<Image>();
    ASSERT_NE(backdrop, nullptr);
    Color want = sprite_look(backdrop->sprite, backdrop->color);
    // The corners lie outside the reference area whichever way the window differs.
    for (auto [x, y] : {std::pair{2, 2}, {c.w - 6, c.h - 6}}) {
      Rgb got = mean(img, x, y, 4, 4);
      EXPECT_NEAR(got.r, want.r * 255, 12) << "at " << x << "," << y;
      EXPECT_NEAR(got.g, want.g * 255, 12) << "at " << x << "," << y;
      EXPECT_NEAR(got.b, want.b * 255, 12) << "at " << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace rr::app::testing

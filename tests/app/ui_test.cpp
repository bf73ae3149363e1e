/*
 * Checks the canvas UI without drawing it: laying rectangles out for a window size, stretching
 * backdrops, moving focus and presses by key or mouse, and ranking names for the back key. The
 * fixture builds objects on an engine canvas, `layout` steps one frame and returns the nodes, and
 * the interaction tests hand those nodes to `UiInput::refresh`. A test that opens or closes a
 * dialog must lay out and refresh again before it navigates or activates. Presses are observed
 * through counters that the click bindings raise.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/platform/back_action.hpp"
#include "app/ui/ui_input.hpp"
#include "app/ui/ui_layout.hpp"
#include "app/ui/ui_painter.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ui.hpp"

namespace rr::app {
namespace {

class UiTest : public ::testing::Test {
 protected:
  // The canvas keeps its default settings. The tests count on a 1920x1080 reference size, so in a
  // window of that size one canvas unit is one pixel.
  void SetUp() override {
    canvas = engine.create_object("Canvas");
    canvas->add_component<Canvas>();
  }
  // Anchor and pivot are fractions with y pointing up, so {1, 1} is the top right corner, and
  // `pos` is the offset from the anchor to the pivot. Without a parent the element hangs directly
  // under the canvas.
  ObjectRef element(const char* name, Vec2 anchor, Vec2 pivot, Vec3 pos, Vec2 size,
                    ObjectRef parent = {}) {
    ObjectRef o = engine.create_object(name, parent ? parent : canvas);
    auto& rt = o->add_component<RectTransform>();
    rt.anchor = anchor;
    rt.pivot = pivot;
    rt.anchored_position = pos;
    rt.size = size;
    return o;
  }
  // The binding keeps the raw `presses` pointer, so the counter must live for as long as the
  // button can be clicked.
  ObjectRef button(const char* name, Vec3 pos, int* presses, Vec2 size = {200, 80}) {
    ObjectRef o = element(name, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    o->add_component<Image>().sprite = "button";
    o->add_component<Button>().on_click.push_back(Binding::fn([presses] { ++*presses; }));
    return o;
  }
  // Returns a reference into `nodes`, so callers keep the vector in a local instead of passing a
  // temporary. A missing name records a failure and falls back to the first node, which needs a
  // list that is not empty.
  const UiNode& node(const std::vector<UiNode>& nodes, const char* name) {
    for (const UiNode& n : nodes)
      if (n.object->name == name) return n;
    ADD_FAILURE() << "no node " << name;
    return nodes.front();
  }
  // The engine runs a frame before the layout is taken, so each call also moves engine time on by
  // 1/60 s.
  std::vector<UiNode> layout(int w, int h) {
    engine.frame(1.0f / 60);
    return layout_ui(engine, w, h);
  }
  // Declared before `canvas`, so that reference is released before the engine is destroyed.
  Engine engine;
  ObjectRef canvas;
};

TEST_F(UiTest, anchored_elements_keep_their_edges_from_720p_to_1080p_and_a_phone_screen) {
  element("TopRight", {1, 1}, {1, 1}, {-40, -30}, {300, 100});
  element("BottomLeft", {0, 0}, {0, 0}, {40, 30}, {300, 100});
  element("Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
  for (auto [w, h] : {std::pair{1280, 720}, {1920, 1080}, {2340, 1080}, {1024, 768}}) {
    auto nodes = layout(w, h);
    // The two fit checks at the end of the loop cap `k` at the smaller ratio. For 1024x768 that is
    // 1024/1920 = 0.533 and not 768/1080 = 0.711; for 1280x720 both give 0.667, which makes the
    // 40-unit margin about 26.7 pixels.
    float k = canvas_scale({1920, 1080}, w, h);
    const PixelRect& tr = node(nodes, "TopRight").rect;
    EXPECT_NEAR(static_cast<float>(w) - (tr.x + tr.w), 40 * k, 0.01f) << w << "x" << h;
    // Pixel y grows downwards while canvas y grows upwards, so the top margin is read straight
    // from `y` and the bottom one has to be measured back from the window height.
    EXPECT_NEAR(tr.y, 30 * k, 0.01f);
    EXPECT_NEAR(tr.w, 300 * k, 0.01f);
    const PixelRect& bl = node(nodes, "BottomLeft").rect;
    EXPECT_NEAR(bl.x, 40 * k, 0.01f);
    EXPECT_NEAR(static_cast<float>(h) - (bl.y + bl.h), 30 * k, 0.01f);
    const PixelRect& c = node(nodes, "Centre").rect;
    EXPECT_NEAR(c.cx(), w * 0.5f, 0.01f);
    EXPECT_NEAR(c.cy(), h * 0.5f, 0.01f);
    // Nothing of the reference layout is cut off: the whole 1920x1080 fits in the window.
    EXPECT_LE(1920 * k, w + 0.01f);
    EXPECT_LE(1080 * k, h + 0.01f);
  }
}

// A backdrop made for the reference shape covers the whole canvas, whatever shape the window
// is and whether a banner takes a strip of it; smaller panels and other sprites stay as laid out.
TEST(Backdrop, a_full_reference_backdrop_covers_every_canvas_shape) {
  struct Case {
    const char* name;
    PixelRect canvas;
    const char* sprite;
    bool full;  // the image spans the reference area; otherwise a 400 x 300 panel in the middle
    bool covers;
  };
  // Both the size and the sprite decide: the dialog case has the same sprite and canvas as the
  // first case but is small, and the button case spans the whole reference area but has another
  // sprite. Neither may be stretched.
  const Case cases[] = {
      {"ultra-wide under a banner strip", {0, 85, 2560, 995}, "panel", true, true},
      {"portrait", {0, 0, 720, 1280}, "panel", true, true},
      {"portrait under a banner strip", {0, 60, 720, 1220}, "cover", true, true},
      {"the reference shape", {0, 0, 1920, 1080}, "panel", true, true},
      {"a dialog panel", {0, 85, 2560, 995}, "panel", false, false},
      {"a button sprite", {0, 0, 720, 1280}, "button", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PixelRect ref = reference_area({1920, 1080}, c.canvas);
    PixelRect r = c.full ? ref : PixelRect{ref.cx() - 200, ref.cy() - 150, 400, 300};
    PixelRect got = backdrop_rect(c.sprite, r, c.canvas, ref);
    PixelRect want = c.covers ? c.canvas : r;
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.w, want.w);
    EXPECT_FLOAT_EQ(got.h, want.h);
  }
}

// At 1920x1080 the panel starts at x 760 and the child at 770. Doubled about its centre, the panel
// starts at 560, and the child's 10-unit inset becomes 20, which puts it at 580 with a width of
// 100.
TEST_F(UiTest, a_scaled_element_grows_about_its_pivot_and_carries_its_children) {
  ObjectRef panel = element("Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
  element("Child", {0, 1}, {0, 1}, {10, -10}, {50, 50}, panel);
  auto before = layout(1920, 1080);
  PixelRect p0 = node(before, "Panel").rect, c0 = node(before, "Child").rect;
  panel->set_local_scale({2, 2, 1});
  auto after = layout(1920, 1080);
  PixelRect p1 = node(after, "Panel").rect, c1 = node(after, "Child").rect;
  EXPECT_NEAR(p1.cx(), p0.cx(), 0.01f);
  EXPECT_NEAR(p1.w, 2 * p0.w, 0.01f);
  EXPECT_NEAR(c1.w, 2 * c0.w, 0.01f);
  EXPECT_NEAR(c1.x - p1.x, 2 * (c0.x - p0.x), 0.01f);
}

TEST_F(UiTest, inactive_branches_are_not_laid_out) {
  ObjectRef panel = element("Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
  element("Child", {0, 1}, {0, 1}, {10, -10}, {50, 50}, panel);
  // Only the parent is switched off. The child's own flag is untouched, so it can drop out only
  // through its parent.
  panel->set_active(false);
  for (const UiNode& n : layout(1280, 720)) EXPECT_NE(n.object->name, "Child");
}

TEST_F(UiTest, keys_move_the_focus_to_the_nearest_button_in_each_direction_and_press_it) {
  int left = 0, mid = 0, right = 0, below = 0;
  button("Left", {-400, 0, 0}, &left);
  button("Mid", {0, 0, 0}, &mid);
  button("Right", {400, 0, 0}, &right);
  button("Below", {0, -200, 0}, &below);
  UiInput input;
  input.refresh(layout(1280, 720));
  input.navigate(NavDirection::Right);  // the first press picks the top-left-most button
  EXPECT_TRUE(input.activate());
  EXPECT_EQ(left, 1);
  // Two steps from Left pass over Mid and land on Right. Mid is focused on the way but not
  // activated, which is why its counter must still be 0 at the end.
  input.navigate(NavDirection::Right);
  input.navigate(NavDirection::Right);
  input.activate();
  EXPECT_EQ(right, 1);
  // Back to Mid first, then down to Below, which lies 200 units straight under it.
  input.navigate(NavDirection::Left);
  input.navigate(NavDirection::Down);
  input.activate();
  EXPECT_EQ(below, 1);
  input.navigate(NavDirection::Down);  // nothing further down: the focus stays
  input.activate();
  EXPECT_EQ(below, 2);
  EXPECT_EQ(mid, 0);
}

// A keyboard player opens a dialog from a button and closes it: the focus is back on that
// button, not lost (the next key would otherwise start again at the top-left).
TEST_F(UiTest, the_focus_comes_back_to_the_button_a_closed_dialog_covered) {
  int first = 0, opener = 0, ok = 0;
  button("First", {-400, 300, 0}, &first);
  button("Opener", {400, -300, 0}, &opener);
  ObjectRef dialog = element("Dialog", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
  dialog->add_component<Image>().color = {0, 0, 0, 0.8f};
  ObjectRef ok_button = element("Ok", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 80}, dialog);
  ok_button->add_component<Image>().sprite = "button";
  ok_button->add_component<Button>().on_click.push_back(Binding::fn([&] { ++ok; }));
  // The dialog starts closed, so the first refresh offers just the two buttons behind it.
  dialog->set_active(false);
  UiInput input;
  input.refresh(layout(1920, 1080));
  input.navigate(NavDirection::Next);  // First
  input.navigate(NavDirection::Next);  // Opener
  ASSERT_TRUE(input.activate());
  ASSERT_EQ(opener, 1);
  dialog->set_active(true);
  input.refresh(layout(1920, 1080));
  EXPECT_FALSE(input.focused()) << "the covered button keeps no focus";
  input.navigate(NavDirection::Next);  // into the dialog
  ASSERT_TRUE(input.activate());
  EXPECT_EQ(ok, 1);
  dialog->set_active(false);
  // Nothing navigates between this refresh and the activation, so the refresh itself has to bring
  // the focus back to Opener.
  input.refresh(layout(1920, 1080));
  EXPECT_TRUE(input.activate()) << "no focus after the dialog closed";
  EXPECT_EQ(opener, 2) << "the focus went elsewhere than the button that opened the dialog";
  EXPECT_EQ(first, 0);
}

TEST_F(UiTest, covered_and_non_interactable_buttons_cannot_be_reached) {
  int under = 0, greyed = 0, top = 0;
  button("Under", {0, 0, 0}, &under);
  ObjectRef g = button("Greyed", {400, 0, 0}, &greyed);
  g->get_component<Button>()->interactable = false;
  // The cover spans x 810..1110 and y 390..690 in pixels, which takes in the whole of Under at
  // 860..1060 by 500..580. Greyed starts at x 1260, clear of the cover, so only its flag keeps it
  // out of the targets.
  ObjectRef cover = element("Cover", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300});
  cover->add_component<Image>().color = {0, 0, 0, 0.8f};
  button("Top", {0, -400, 0}, &top);
  UiInput input;
  input.refresh(layout(1920, 1080));
  ASSERT_EQ(input.targets().size(), 1u);
  EXPECT_EQ(input.targets()[0].button->game_object().name, "Top");
  // The mouse over the covered button finds the cover, not the button.
  input.mouse_down(960, 540);
  EXPECT_FALSE(input.mouse_up(960, 540));
  EXPECT_EQ(under, 0);
}

TEST_F(UiTest, a_click_presses_only_when_released_over_the_button_it_started_on) {
  int a = 0, b = 0;
  button("A", {-300, 0, 0}, &a);
  button("B", {300, 0, 0}, &b);
  UiInput input;
  input.refresh(layout(1920, 1080));
  // Canvas x 0 is pixel 960 here, and both buttons sit at mid-height.
  float ax = 960 - 300, bx = 960 + 300, y = 540;
  EXPECT_TRUE(input.mouse_down(ax, y));
  EXPECT_EQ(input.pressed(), input.hovered());
  EXPECT_FALSE(input.mouse_up(bx, y));  // dragged off onto another button
  EXPECT_EQ(a + b, 0);
  input.mouse_down(bx, y);
  // The pointer may move between press and release: 20 across and 10 down is still inside a button
  // that reaches 100 and 40 from its centre.
  EXPECT_TRUE(input.mouse_up(bx + 20, y + 10));
  EXPECT_EQ(b, 1);
}

TEST_F(UiTest, a_slider_follows_the_mouse_across_its_track) {
  ObjectRef s = element("Volume", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 60});
  auto& slider = s->add_component<Slider>();
  // Starts outside the slider's 0..1 range, so a callback that is not called cannot pass for a
  // real value.
  float seen = -1;
  slider.on_value_changed.push_back(Binding::fn([&] { seen = slider.value(); }));
  UiInput input;
  input.refresh(layout(1920, 1080));
  // The track runs from x 460 to 1460, so pressing at 710 gives (710 - 460) / 1000 = 0.25 at once,
  // before any move.
  input.mouse_down(960 - 500 + 250, 540);  // a quarter along
  EXPECT_NEAR(slider.value(), 0.25f, 0.01f);
  // x 1510 would work out as 1.05 without the clamp.
  input.mouse_move(960 + 500 + 50, 540);  // past the end: clamped
  EXPECT_NEAR(slider.value(), 1.0f, 0.001f);
  input.mouse_up(960 + 550, 540);
  EXPECT_NEAR(seen, 1.0f, 0.001f);
}

TEST(BackAction, the_back_key_prefers_buttons_that_mean_back) {
  struct Case {
    const char* name;
    bool is_back;
  };
  // Words count, not letters: `btn_no` and `ExitNoButton` mean back, while `Notice` and
  // `NormalMode` do not, although they start with the same two letters. A yes in the name keeps
  // `ExitYesButton` from ranking above zero.
  for (Case c :
       {Case{"BackButton", true}, Case{"CloseButton", true}, Case{"No", true}, Case{"btn_no", true},
        Case{"ResumeButton", true}, Case{"NormalMode", false}, Case{"PlayButton", false},
        Case{"Notice", false}, Case{"ExitNoButton", true}, Case{"ExitYesButton", false},
        Case{"SettingsOkButton", false}, Case{"YesQuit", false}, Case{"BookButton", false}})
    EXPECT_EQ(back_rank(c.name) > 0, c.is_back) << c.name;
  // The size of a rank matters as well as its sign, since it puts resuming or declining ahead of a
  // plain exit.
  EXPECT_GT(back_rank("ResumeButton"), back_rank("ExitButton"));
  EXPECT_GT(back_rank("ExitNoButton"), back_rank("ExitButton"));
}

}  // namespace
}  // namespace rr::app

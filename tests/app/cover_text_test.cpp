// The advertising break's cover comes up together with the loading cover (Play on the menu) and
// over a result dialog (after a match): its text must leave theirs readable at every window shape.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "app/render/hud_clearance.hpp"
#include "app/ui/ui_layout.hpp"
#include "platform/engine/engine.hpp"
#include "scenario/scenario_runner.hpp"

namespace rr::app {
namespace cover_text_test {

struct Size {
  int w, h;
};
// The last size is the third one three times over (844 x 3 = 2532, 390 x 3 = 1170), so one wide
// shape is checked at two scales, beside 16:9 and 4:3.
constexpr Size kSizes[] = {{1280, 720}, {1920, 1080}, {844, 390}, {1024, 768}, {2532, 1170}};

// The laid-out rectangle of `name`, or of its child `child` when one is given.
std::optional<PixelRect> rect_of(Engine& e, const Size& s, const std::string& name,
                                 const std::string& child = "") {
  // The layout is worked out afresh on each call, so a test can switch an object on or change the
  // size and ask again without running a frame.
  for (const UiNode& n : layout_ui(e, s.w, s.h)) {
    GameObject* o = n.object.get();
    if (!o) continue;
    if (child.empty() && o->name == name) return n.rect;
    GameObject* parent = o->parent().get();
    // Both covers have a child called Text, so a child counts only under a direct parent of the
    // given name; the parent is tested first because it may be null.
    if (!child.empty() && o->name == child && parent && parent->name == name) return n.rect;
  }
  return std::nullopt;
}

std::unique_ptr<scenario::ScenarioRunner> run(const char* script, std::ostringstream& out,
                                              std::ostringstream& err) {
  auto runner = std::make_unique<scenario::ScenarioRunner>(scenario::scenario_game_setup, out, err);
  // A non-fatal check, since gtest's fatal ASSERT macros cannot stand in a function that returns a
  // value. The runner is handed back even after a failed script.
  EXPECT_EQ(runner->run_text(script, "cover"), scenario::kPassed) << err.str();
  return runner;
}

TEST(CoverText, the_advertisement_label_leaves_the_loading_text_clear_on_the_menu) {
  std::ostringstream out, err;
  auto runner = run("load MainMenu_687\nadvance 3\n", out, err);
  Engine& e = *runner->engine();
  for (const char* name : {"ShowingADImage", "LoadingPanel"}) {
    ObjectRef cover = e.find_by_name(name);
    ASSERT_TRUE(cover) << name;
    cover->set_active(true);
  }
  for (const Size& s : kSizes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    auto ad = rect_of(e, s, "ShowingADImage", "Text");
    auto loading = rect_of(e, s, "LoadingPanel", "Text");
    ASSERT_TRUE(ad && loading);
    EXPECT_FALSE(overlaps(*ad, *loading));
    // Zero is the window's top edge: the label may not gain its distance by sliding out of sight.
    EXPECT_GE(ad->y, 0);
  }
}

TEST(CoverText, the_advertisement_label_leaves_either_result_dialog_clear) {
  struct Case {
    const char* script;
    const char* dialog;
  };
  const Case cases[] = {
      {"load GamePlay_687\nadvance 2\ncall GameManager_687.FailedDialog\nframes 2\n", "Fail_Store"},
      {"load GamePlay_687\nadvance 2\ncall GameManager_687.CompleteDialog\nframes 2\n",
       "Success_Store"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    std::ostringstream out, err;
    auto runner = run(c.script, out, err);
    Engine& e = *runner->engine();
    ObjectRef cover = e.find_by_name("ShowingADImage");
    ObjectRef dialog = e.find_by_name(c.dialog);
    ASSERT_TRUE(cover && dialog);
    cover->set_active(true);
    dialog->set_active(true);
    for (const Size& s : kSizes) {
      SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
      auto label = rect_of(e, s, "ShowingADImage", "AdvertisementLabel");
      // No child is given, so this is the rectangle of the dialog itself: the label must clear all
      // of it, not just its texts.
      auto panel = rect_of(e, s, c.dialog);
      ASSERT_TRUE(label && panel);
      EXPECT_FALSE(overlaps(*label, *panel)) << label->y << "+" << label->h << " " << panel->y;
      EXPECT_GE(label->y, 0);
    }
  }
}

}  // namespace cover_text_test
}  // namespace rr::app

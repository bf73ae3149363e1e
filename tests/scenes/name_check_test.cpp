// Every name the game binds by text resolves: each scene of the list, loaded with the real game's
// set-up, has no button, slider or timed call naming an operation its target lacks; and the check
// does catch a misspelt one.
#include "platform/engine/name_check.hpp"

#include <gtest/gtest.h>

#include "match/custom_game_manager.hpp"
#include "platform/engine/assert.hpp"
#include "platform/engine/binding.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ui.hpp"
#include "scenario/scenario_runner.hpp"

namespace rr {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

TEST(NameCheck, every_scene_binds_only_names_that_resolve) {
  CustomGameManager::reset();
  Engine engine;
  scenario::scenario_game_setup(engine);
  const int scenes = engine.scene_list().size();
  ASSERT_GE(scenes, 6);
  size_t bound = 0, timed = 0;  // what was checked
  for (int i = 0; i < scenes; ++i) {
    ASSERT_TRUE(engine.load_scene(i));
    // The scene as built, and after its first steps have queued their timed calls.
    engine.frame(kFrame);
    SCOPED_TRACE(engine.active_scene_name());
    EXPECT_EQ(joined(unresolved_names(engine)), "");
    for (int f = 0; f < 30; ++f) engine.frame(kFrame);
    EXPECT_EQ(joined(unresolved_names(engine)), "");
    for (Button* b : engine.find_objects_of_type<Button>(true)) bound += b->on_click.size();
    timed += engine.pending_timed_operations().size();
  }
  EXPECT_GT(bound, 40u) << "the scenes' buttons were all seen";
  EXPECT_GT(timed, 3u) << "the scenes' first timed calls were seen";
}

TEST(NameCheck, a_misspelt_name_is_found) {
  const AssertMode mode = assert_mode();
  set_assert_mode(AssertMode::LogOnce);  // the timed call's own assert is survived here
  Engine engine;
  ObjectRef holder = engine.create_object("Holder");
  auto& button = holder->add_component<Button>();
  auto& target = holder->add_component<Slider>();
  engine.flush_creation();
  struct Case {
    const char* name;
    std::function<void()> bind;
    const char* found;
  };
  const Case cases[] = {
      {"a button's operation",
       [&] { button.on_click.push_back(Binding::call(button.ref<Component>(), "Pres")); },
       "Button Holder: Button has no operation \"Pres\""},
      {"a gone target", [&] { button.on_click = {Binding::call(Ref<Component>{}, "Press")}; },
       "Button Holder: the target of \"Press\" is gone"},
      {"a slider's operation",
       [&] { target.on_value_changed.push_back(Binding::call(button.ref<Component>(), "Prss")); },
       "Slider Holder: Button has no operation \"Prss\""},
      {"a timed call", [&] { engine.invoke(button, "Pess", 5); },
       "timed call: Button has no operation \"Pess\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    button.on_click.clear();
    target.on_value_changed.clear();
    c.bind();
    std::vector<std::string> found = unresolved_names(engine);
    EXPECT_NE(std::find(found.begin(), found.end(), c.found), found.end()) << joined(found);
  }
  button.on_click = {Binding::call(button.ref<Component>(), "Press")};
  target.on_value_changed.clear();
  engine.cancel_invoke(button);
  EXPECT_EQ(joined(unresolved_names(engine)), "") << "a right name passes";
  set_assert_mode(mode);
}

}  // namespace
}  // namespace rr

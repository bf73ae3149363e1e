/*
 * Gives the soak the sliders and buttons of a freshly laid out UI, and a back key that acts on the
 * same kind of input.
 */
#include "app/soak_screen.hpp"

#include "app/platform/back_action.hpp"
#include "app/ui/ui_input.hpp"
#include "app/ui/ui_layout.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ui.hpp"

namespace rr::app {

namespace {
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Built anew on each call, so no control from an earlier screen lingers.
UiInput refreshed(Engine& engine) {
  UiInput input;
  input.refresh(layout_ui(engine, kWidth, kHeight));
  return input;
}
}  // namespace

scenario::SoakScreen soak_screen() {
  scenario::SoakScreen screen;
  screen.controls = [](Engine& engine) {
    UiInput input = refreshed(engine);
    std::vector<ObjectRef> out = input.sliders();
    // Targets without a button are skipped.
    for (const UiInput::Target& t : input.targets())
      if (Button* b = t.button.get()) out.push_back(b->object_ref());
    return out;
  };
  screen.back = [](Engine& engine) { back_action(engine, refreshed(engine)); };
  return screen;
}

}  // namespace rr::app

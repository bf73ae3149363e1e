// The mode screen: three terrain modes, each opening the garage; the main menu's Modes button
// leads here and the back button returns to the menu.
#include "flow/mode/mode_selection.hpp"
#include "flow/ui/widgets.hpp"
#include "platform/engine/engine.hpp"
#include "progress/scene_names.hpp"
#include "scenes/scene_catalog.hpp"

namespace rr {

void build_mode_selection_scene(Engine& engine) {
  using namespace flow;
  ObjectRef canvas = make_canvas(engine, "ModeCanvas");
  make_image(engine, canvas, "Background", full_screen(), "panel", Color{0.12f, 0.10f, 0.08f, 1});
  make_text(engine, canvas, "Heading", at({0.5f, 1.0f}, {0, -150, 0}, {1200, 140}), "SELECT MODE",
            90);

  ObjectRef holder = engine.create_object("ModeSelection");
  auto& modes = holder->add_component<ModeSelection>();
  Ref<Component> target = modes.ref<Component>();
  struct Choice {
    const char* name;
    const char* label;
    const char* operation;
    float x;
  };
  // One size for the three names, the one at which the longest fits its button.
  constexpr float kChoiceFont = 62;
  for (const Choice& c :
       {Choice{"SandStormButton", "SANDSTORM", "SANDSTORM", -560},
        Choice{"FrozenButton", "FROZEN", "FROZEN", 0}, Choice{"MudButton", "MUD", "MUD", 560}}) {
    Ref<Button> b = make_button(engine, canvas, c.name, at({0.5f, 0.5f}, {c.x, 0, 0}, {480, 300}),
                                c.label, {Binding::call(target, c.operation)});
    if (auto* label = b->game_object().find_child("Label")->get_component<Text>())
      label->font_size = kChoiceFont;
  }
  make_button(engine, canvas, "BackButton", at({0.0f, 1.0f}, {170, -90, 0}, {260, 90}), "BACK",
              {Binding::fn([&engine] { engine.load_scene(scenes::kMainMenu); })});
  modes.loading = make_cover(engine, canvas, "Loading", "Loading...");
}

}  // namespace rr

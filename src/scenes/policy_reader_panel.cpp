/*
 * Builds the privacy policy reader as a hidden panel on the given canvas. The text is loaded
 * first, then the heading, page and buttons are laid out around one PolicyReader component on the
 * panel, which receives the paragraphs and the calls of all three buttons.
 */
#include "scenes/policy_reader_panel.hpp"

#include "flow/config/policy_text.hpp"
#include "flow/ui/widgets.hpp"
#include "platform/data/data_fault.hpp"
#include "platform/engine/data_dir.hpp"

namespace rr {

Ref<PolicyReader> build_policy_reader(Engine& engine, ObjectRef canvas) {
  using namespace flow;
  const PolicyText policy =
      read_or_defaults([] { return load_policy_text(data_dir() + "/" + kPolicyFile); },
                       "the privacy policy is not shown in the game");
  // Leaves before the first object is made, so a policy with no paragraphs adds nothing to the
  // canvas.
  if (policy.paragraphs.empty()) return {};

  ObjectRef panel =
      make_image(engine, canvas, "PolicyReader", at({0.5f, 0.5f}, {}, {1500, 960}), "panel");
  make_text(engine, panel, "Heading", at({0.5f, 1.0f}, {0, -60, 0}, {1300, 80}), policy.title, 54);
  if (!policy.updated.empty())
    make_text(engine, panel, "Updated", at({0.5f, 1.0f}, {0, -115, 0}, {1300, 40}),
              "Last changed " + policy.updated, 26);
  auto& reader = panel->add_component<PolicyReader>();
  Ref<Text> page =
      make_text(engine, panel, "Page", at({0.5f, 0.5f}, {0, 10, 0}, {1300, 620}), "", 34);
  page->align = -1;
  reader.Page = page;
  reader.Position =
      make_text(engine, panel, "Position", at({0.5f, 0.0f}, {0, 145, 0}, {1300, 40}), "", 26);
  // Comes after Page and Position are assigned, so the reader already holds both of its texts when
  // the paragraphs arrive.
  reader.set_policy(policy.paragraphs);
  Ref<Component> target = reader.ref<Component>();
  make_button(engine, panel, "ScrollUpButton", at({0.5f, 0.0f}, {-420, 75, 0}, {300, 90}), "UP",
              {Binding::call(target, "ScrollUp")});
  make_button(engine, panel, "ScrollDownButton", at({0.5f, 0.0f}, {-100, 75, 0}, {300, 90}), "DOWN",
              {Binding::call(target, "ScrollDown")});
  make_button(engine, panel, "CloseButton", at({0.5f, 0.0f}, {380, 75, 0}, {400, 90}), "CLOSE",
              {Binding::call(target, "Close")});
  panel->set_active(false);
  return reader.ref<PolicyReader>();
}

}  // namespace rr

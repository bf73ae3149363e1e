// The boot scene (scene-list position 0): the ad manager, a splash, the privacy panel with its
// handler, the loading indicator shown after consent, and the boot manager.
#include "ads/ad_manager/add_ad_manager.hpp"
#include "flow/boot/game_manager.hpp"
#include "flow/boot/privacy_listener.hpp"
#include "flow/config/links.hpp"
#include "flow/ui/widgets.hpp"
#include "platform/data/data_fault.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/policy_reader_panel.hpp"
#include "scenes/scene_catalog.hpp"

namespace rr {

void build_boot_scene(Engine& engine) {
  using namespace flow;
  const Links links = read_or_defaults([] { return load_links(data_dir() + "/" + kLinksFile); },
                                       "the privacy policy cannot be opened");

  // Before the screens, which look it up by type when they are created.
  add_ad_manager(engine);

  ObjectRef canvas = make_canvas(engine, "BootCanvas");
  constexpr Color kSplash{0.10f, 0.11f, 0.14f, 1};
  make_image(engine, canvas, "Splash", full_screen(), "panel", kSplash);
  make_text(engine, canvas, "GameTitle", at({0.5f, 0.87f}, {}, {1400, 160}), "RAILYARD RUMBLE",
            110);

  ObjectRef panel = make_image(engine, canvas, "PrivacyPolicyPanel",
                               at({0.5f, 0.5f}, {0, -110, 0}, {1200, 640}), "panel");
  make_text(engine, panel, "Heading", at({0.5f, 1.0f}, {0, -80, 0}, {1000, 100}), "Privacy Policy",
            64);
  make_text(engine, panel, "Body", at({0.5f, 0.5f}, {0, 40, 0}, {1050, 240}),
            "This game shows advertising, made by the game itself, and keeps your progress on this "
            "computer. Please read the privacy policy and accept it to play.",
            36);
  auto& listener = panel->add_component<PrivacyListener>();
  listener.privacy_policy_url = links.PrivacyPolicyUrl;
  Ref<Component> handler = listener.ref<Component>();
  make_button(engine, panel, "PolicyLinkButton", at({0.5f, 0.0f}, {-260, 110, 0}, {420, 100}),
              "READ POLICY", {Binding::call(handler, "PolicyLink")});
  make_button(engine, panel, "AcceptButton", at({0.5f, 0.0f}, {260, 110, 0}, {420, 100}), "ACCEPT",
              {Binding::call(handler, "AcceptPolicy")});
  // Over the question, so that it reads as a page of its own.
  listener.reader = build_policy_reader(engine, canvas);
  listener.LoadingImage = make_cover(engine, canvas, "LoadingImage", "Loading...");
  // The privacy panel stays up under the cover until the menu loads: an opaque cover in the
  // splash's colour hides it, where the other screens' see-through covers would let the question
  // show through behind "Loading...".
  if (auto* look = listener.LoadingImage->get_component<Image>()) look->color = kSplash;
  panel->set_active(false);

  ObjectRef manager = engine.create_object("GameManager");
  manager->add_component<GameManager>().PrivacyPolicyPanel = panel;
}

}  // namespace rr

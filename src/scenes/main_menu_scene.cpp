// The main menu (scene-list position 1, "MainMenu_687"): the menu buttons laid out from
// data/flow/menu.json and slid in by the intro, the settings, exit and video panels, the
// advertising and loading covers, and the one menu music object of the run.
#include <string>
#include <vector>

#include "flow/config/links.hpp"
#include "flow/menu/main_menu_animation_holder.hpp"
#include "flow/menu/main_menu_script_687.hpp"
#include "flow/menu/menu_layout.hpp"
#include "flow/menu/menu_music.hpp"
#include "flow/settings/game_settings_manager.hpp"
#include "flow/settings/how_to_play_again.hpp"
#include "flow/ui/widgets.hpp"
#include "platform/data/data_fault.hpp"
#include "platform/engine/engine.hpp"
#include "progress/scene_names.hpp"
#include "scenes/policy_reader_panel.hpp"
#include "scenes/scene_catalog.hpp"

namespace rr {
namespace {

using namespace flow;

// The music object survives scene loads; a reload of the menu reuses the one already playing.
Ref<AudioSource> menu_music(Engine& engine) {
  // A MenuMusic object that has no AudioSource does not count as a match; the code then goes on to
  // create a new one.
  if (MenuMusic* existing = engine.find_object_of_type<MenuMusic>(true))
    if (auto* source = existing->get_component<AudioSource>()) return source->ref<AudioSource>();
  ObjectRef music = engine.create_object("MenuMusic");
  auto& source = music->add_component<AudioSource>();
  source.clip = "menu_music";
  source.loop = true;
  source.play_on_awake = true;
  // This component is what the lookup above finds at the next menu build. Without it every return
  // to the menu would add another looping source.
  music->add_component<MenuMusic>();
  return source.ref<AudioSource>();
}

// An element rests in a slot at its layout position and starts at its entry offset.
ObjectRef place(Engine& engine, ObjectRef canvas, const MenuLayout& layout, const std::string& id,
                std::vector<Binding> on_click) {
  // Creates two nested objects per element: a slot called id + "Slot" that never needs to move,
  // and the element itself, called id, inside it. refs_of and the scene builder find elements by
  // these two names, so the naming must stay in step. The title becomes plain text and ignores
  // on_click; its font is 0.6 of its height, so a height of 200 gives 120.
  MenuElement e = layout.element(id);
  ObjectRef slot =
      make_rect(engine, canvas, id + "Slot", at(e.anchor, {e.position.x, e.position.y, 0}, e.size));
  // Anchored to the slot's centre, so an offset of zero is the resting place wherever the slot
  // itself is anchored.
  Layout start = at({0.5f, 0.5f}, {e.enter_from.x, e.enter_from.y, 0}, e.size);
  if (id == "Title")
    return make_text(engine, slot, id, start, e.label, e.size.y * 0.6f)->object_ref();
  return make_button(engine, slot, id, start, e.label, std::move(on_click))->object_ref();
}

// Keeps the order of the ids and leaves out those with no slot on the canvas, so the result can be
// shorter than the input.
std::vector<ObjectRef> refs_of(const std::vector<std::string>& ids, ObjectRef canvas) {
  std::vector<ObjectRef> out;
  for (const auto& id : ids)
    if (ObjectRef slot = canvas->find_child(id + "Slot")) out.push_back(slot->find_child(id));
  return out;
}

// A row of choice buttons, each with a highlight drawn behind it; returns the highlights.
std::vector<ObjectRef> choice_row(Engine& engine, ObjectRef panel, const std::string& prefix,
                                  float y, const std::vector<std::string>& labels,
                                  Ref<Component> target, const char* operation) {
  std::vector<ObjectRef> glows;
  float width = 260, gap = 20;
  // Centres the row on x = 0. Four labels give -(3 * 280) / 2 = -420, so the buttons sit at -420,
  // -140, 140 and 420; two labels give -140 and 140.
  float x0 = -(static_cast<float>(labels.size()) - 1) * (width + gap) / 2;
  for (size_t i = 0; i < labels.size(); ++i) {
    float x = x0 + static_cast<float>(i) * (width + gap);
    // Created before its button so that it lies behind it, and 16 units larger both ways, which
    // leaves a rim of 8 on each side.
    ObjectRef glow = make_image(engine, panel, prefix + "Glow" + std::to_string(i),
                                at({0.5f, 0.5f}, {x, y, 0}, {width + 16, 96}), "panel",
                                Color{1.0f, 0.8f, 0.2f, 1});
    glow->set_active(false);
    glows.push_back(glow);
    // The button sends its index to the operation, so the order of the labels carries meaning:
    // "TILT" sends 3 to SetControls, "ON" sends 0 and "OFF" sends 1. Reordering the labels changes
    // what is chosen.
    make_button(engine, panel, prefix + std::to_string(i), at({0.5f, 0.5f}, {x, y, 0}, {width, 80}),
                labels[i], {Binding::call(target, operation, Value{static_cast<int32_t>(i)})});
  }
  return glows;
}

// Two components receive the calls from this panel: target, the settings manager created here,
// takes the choices and sliders, while menu takes the calls that leave the panel. The caller keeps
// the returned panel and hands it to the Settings button.
ObjectRef build_settings_panel(Engine& engine, ObjectRef canvas, const MenuLayout& layout,
                               Ref<Component> menu, Ref<AudioSource> sounds,
                               Ref<AudioSource> music) {
  ObjectRef panel =
      make_image(engine, canvas, "SettingsPanel", at({0.5f, 0.5f}, {}, {1500, 900}), "panel");
  // The manager lives outside the hidden panel so that it checks the settings at every menu start.
  ObjectRef holder = engine.create_object("GameSettings");
  auto& settings = holder->add_component<GameSettingsManager>();
  Ref<Component> target = settings.ref<Component>();
  settings.soundEmitter = sounds;
  settings.musicEmitter = music;

  make_text(engine, panel, "Heading", at({0.5f, 1.0f}, {0, -70, 0}, {800, 100}), "SETTINGS", 64);
  make_text(engine, panel, "ControlsLabel", at({0.5f, 0.5f}, {0, 300, 0}, {600, 60}), "CONTROLS",
            40);
  settings.controlsGlow =
      choice_row(engine, panel, "Controls", 220, {"BUTTONS", "STEERING", "JOYSTICK", "TILT"},
                 target, "SetControls");
  make_text(engine, panel, "SoundLabel", at({0.5f, 0.5f}, {-480, 90, 0}, {300, 60}), "SOUND", 40);
  settings.soundsGlow = choice_row(engine, panel, "Sound", 90, {"ON", "OFF"}, target, "SetSound");
  settings.SoundsControl =
      make_slider(engine, panel, "SoundSlider", at({0.5f, 0.5f}, {0, 0, 0}, {700, 40}),
                  layout.sound_slider, {Binding::call(target, "SOUNDSSS")});
  make_text(engine, panel, "MusicLabel", at({0.5f, 0.5f}, {-480, -100, 0}, {300, 60}), "MUSIC", 40);
  settings.musicglow = choice_row(engine, panel, "Music", -100, {"ON", "OFF"}, target, "SetMusic");
  settings.MusicContol =
      make_slider(engine, panel, "MusicSlider", at({0.5f, 0.5f}, {0, -190, 0}, {700, 40}),
                  layout.music_slider, {Binding::call(target, "MUSICSSS")});

  make_text(engine, panel, "HowToLabel", at({0.5f, 0.5f}, {-480, -270, 0}, {340, 60}),
            "HOW TO PLAY", 40);
  // Made without a binding because its receiver, HowToPlayAgain, is added to the button's own
  // object and so cannot exist yet. The binding is appended once the component is there.
  Ref<Button> again_button =
      make_button(engine, panel, "HowToPlayAgainButton", at({0.5f, 0.5f}, {0, -270, 0}, {420, 76}),
                  HowToPlayAgain::kAsk, {});
  auto& again = again_button->game_object().add_component<HowToPlayAgain>();
  if (ObjectRef label = again_button->game_object().find_child("Label"))
    if (auto* text = label->get_component<Text>()) again.label = text->ref<Text>();
  again_button->on_click.push_back(Binding::call(again.ref<Component>(), "ShowAgain"));

  // The panel travels as the argument of EnableMenu. The menu's Settings button is bound to the
  // same method with the same panel, so entering and leaving share one path.
  Value self{panel};
  // Cancel has CancelSettings ahead of the call that OK makes alone. OK needs no step for the
  // values, since the choice buttons and sliders have already called the manager when they were
  // used.
  make_button(engine, panel, "SettingsCancelButton", at({0.5f, 0.0f}, {-220, 90, 0}, {360, 90}),
              "CANCEL",
              {Binding::call(target, "CancelSettings"), Binding::call(menu, "EnableMenu", self)});
  make_button(engine, panel, "SettingsOkButton", at({0.5f, 0.0f}, {220, 90, 0}, {360, 90}), "OK",
              {Binding::call(menu, "EnableMenu", self)});
  panel->set_active(false);
  return panel;
}

// "NO" passes this panel to EnableMenu, as the menu's Exit button does; "YES" goes to YesExit with
// no argument.
ObjectRef build_exit_panel(Engine& engine, ObjectRef canvas, Ref<Component> menu) {
  ObjectRef panel =
      make_image(engine, canvas, "ExitPanel", at({0.5f, 0.5f}, {}, {900, 460}), "panel");
  make_text(engine, panel, "Question", at({0.5f, 0.5f}, {0, 90, 0}, {800, 100}), "Quit the game?",
            56);
  make_button(engine, panel, "ExitYesButton", at({0.5f, 0.5f}, {-200, -110, 0}, {320, 100}), "YES",
              {Binding::call(menu, "YesExit")});
  make_button(engine, panel, "ExitNoButton", at({0.5f, 0.5f}, {200, -110, 0}, {320, 100}), "NO",
              {Binding::call(menu, "EnableMenu", Value{panel})});
  panel->set_active(false);
  return panel;
}

// Its close button passes no panel, unlike those of the settings and exit panels. The menu script
// knows this one through WatchVideo, which the caller sets from the returned reference.
ObjectRef build_watch_video_panel(Engine& engine, ObjectRef canvas, Ref<Component> menu) {
  ObjectRef panel =
      make_image(engine, canvas, "WatchVideoPanel", at({0.5f, 0.5f}, {}, {1000, 520}), "panel");
  make_text(engine, panel, "Offer", at({0.5f, 0.5f}, {0, 80, 0}, {900, 160}),
            "Watch a video for a bonus!", 52);
  make_button(engine, panel, "VideoCloseButton", at({0.5f, 0.5f}, {0, -140, 0}, {320, 100}),
              "CLOSE", {Binding::call(menu, "No")});
  panel->set_active(false);
  return panel;
}

// Appends to the button's bindings and keeps those already there. An empty reference, or an object
// that has no Button, is passed over silently.
void bind(ObjectRef button, Binding binding) {
  if (!button) return;
  if (auto* b = button->get_component<Button>()) b->on_click.push_back(std::move(binding));
}

}  // namespace

// The order of the steps follows what each needs: the script exists before the panels because
// their buttons call it, the panels exist before the Settings and Exit bindings that carry them,
// and the intro comes last because it refers to elements already placed.
void build_main_menu_scene(Engine& engine) {
  // Links and layout are read separately, so a fault in one file leaves the values of the other in
  // use.
  const Links links = read_or_defaults([] { return load_links(data_dir() + "/" + kLinksFile); },
                                       "the menu opens no web page");
  const MenuLayout layout = read_or_defaults(
      [] { return load_menu_layout(data_dir() + "/" + kMenuFile, menu_element_ids()); },
      "the menu's elements are placed at the centre");

  Ref<AudioSource> music = menu_music(engine);
  // Clicks get a source of their own, apart from the music, so the settings manager can be given
  // one emitter for each. This object is made anew at every build, whereas the music may be an
  // existing one.
  ObjectRef sounds_holder = engine.create_object("MenuSounds");
  auto& sounds = sounds_holder->add_component<AudioSource>();
  sounds.clip = "menu_click";

  ObjectRef controller = engine.create_object("MainMenu");
  auto& menu = controller->add_component<MainMenuScript_687>();
  menu.Gamesounds = sounds.ref<AudioSource>();
  menu.DeveloperPageUrl = links.DeveloperPageUrl;
  menu.StorePageUrl = links.StorePageUrl;
  menu.PrivacyPolicyUrl = links.PrivacyPolicyUrl;
  Ref<Component> target = menu.ref<Component>();

  ObjectRef canvas = make_canvas(engine, "MainMenuCanvas");
  // The first image on the canvas, so everything made after it draws on top.
  make_image(engine, canvas, "Background", full_screen(), "panel", Color{0.09f, 0.12f, 0.16f, 1});
  // Placed first so the panels and covers draw above them; the panel bindings follow below.
  for (const auto& id : menu_element_ids()) place(engine, canvas, layout, id, {});
  // Valid only for ids from menu_element_ids(), whose slots the loop above has just created: the
  // slot is used without a null test.
  auto element = [&](const std::string& id) {
    return canvas->find_child(id + "Slot")->find_child(id);
  };
  bind(element("Play"), Binding::call(target, "Play"));
  // Loads the scene directly and not through the menu script. The engine is captured by reference,
  // so it must outlive the button.
  bind(element("Modes"), Binding::fn([&engine] { engine.load_scene(scenes::kModeSelection); }));
  bind(element("Shop"), Binding::call(target, "shop"));
  bind(element("MoreApps"), Binding::call(target, "MoreApps"));
  bind(element("RateUs"), Binding::call(target, "RateUs"));
  bind(element("Privacy"), Binding::call(target, "PrivacyPolicy"));
  bind(element("Gift"), Binding::call(target, "ShowingAdImageFunction"));

  menu.settingsPanel =
      build_settings_panel(engine, canvas, layout, target, sounds.ref<AudioSource>(), music);
  menu.exitPanel = build_exit_panel(engine, canvas, target);
  menu.WatchVideo = build_watch_video_panel(engine, canvas, target);
  menu.policy_reader = build_policy_reader(engine, canvas);
  // These two wait until now because the binding stores the panel reference itself, which did not
  // exist when the buttons were placed.
  bind(element("Settings"), Binding::call(target, "EnableMenu", Value{menu.settingsPanel}));
  bind(element("Exit"), Binding::call(target, "EnableMenu", Value{menu.exitPanel}));

  // The covers are the last children added to the canvas, so they draw above the menu and all its
  // panels.
  menu.ShowingADImage =
      make_cover(engine, canvas, "ShowingADImage", "Advertisement", flow::CoverText::TopBand);
  menu.loadingpanel = make_cover(engine, canvas, "LoadingPanel", "Loading...");

  ObjectRef intro = engine.create_object("MenuAnimation");
  auto& holder = intro->add_component<MainMenuAnimationHolder>();
  // The layout data decides which elements slide in as one group; an id that was not placed is
  // simply absent from its group.
  holder.headerObjects = refs_of(layout.headerObjects, canvas);
  holder.objects_Right = refs_of(layout.objects_Right, canvas);
  holder.objects_Left = refs_of(layout.objects_Left, canvas);
}

}  // namespace rr

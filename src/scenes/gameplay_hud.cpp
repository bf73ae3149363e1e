/*
 * Builds the match's HUD under one canvas and connects its widgets to the components that run it.
 * Builder creates each widget by name, taking its place, size, colours and words from the
 * HudLayout, and build_hud stores the results in UIManager_687, the two end-of-level dialogs and
 * the returned HudObjects. Widgets are drawn in the order they are created, so the order of calls
 * matters. Menus, dialogs and covers are filled first and then hidden until they are needed.
 */
#include <string>

#include "hud/bubble_fast.hpp"
#include "hud/driving_button.hpp"
#include "hud/finale_button.hpp"
#include "hud/level_complete_dialog_687.hpp"
#include "hud/level_failed_dialog_687.hpp"
#include "hud/ui_manager_687.hpp"
#include "platform/engine/audio.hpp"
#include "scenes/gameplay_layout.hpp"
#include "scenes/gameplay_parts.hpp"

namespace rr::gameplay {

namespace {

constexpr const char* kPanelSprite = "panel";
constexpr const char* kButtonSprite = "button";

// The widget's name is the key to everything: the same string names the object and finds its
// WidgetSpec. The builder keeps only references to the engine and the layout, so both must outlive
// it.
class Builder {
 public:
  Builder(Engine& engine, const HudLayout& layout) : engine_(engine), layout_(layout) {}

  ObjectRef rect(const std::string& name, ObjectRef parent) {
    const WidgetSpec& spec = layout_.at(name);
    ObjectRef o = engine_.create_object(name, parent);
    auto& r = o->add_component<RectTransform>();
    r.anchor = spec.anchor;
    r.pivot = spec.pivot;
    r.anchored_position = {spec.position.x, spec.position.y, 0};
    r.size = spec.size;
    return o;
  }

  Image& image(ObjectRef o, const char* sprite) {
    // The spec is found through the object's own name, here and in text(), so an object must not
    // be renamed between rect() and these calls.
    const WidgetSpec& spec = layout_.at(o->name);
    auto& i = o->add_component<Image>();
    i.sprite = sprite;
    i.color = spec.color;
    return i;
  }

  Text& text(ObjectRef o) {
    const WidgetSpec& spec = layout_.at(o->name);
    auto& t = o->add_component<Text>();
    t.text = spec.text;
    t.font_size = spec.font_size;
    t.color = spec.text_color;
    return t;
  }

  // A text with a backing only when the layout gives it a visible colour.
  Ref<Text> label(const std::string& name, ObjectRef parent) {
    ObjectRef o = rect(name, parent);
    if (layout_.at(name).color.a > 0) image(o, kPanelSprite);
    return text(o).ref<Text>();
  }

  // A panel gets a Text only when its layout entry has words, whereas a button gets one even if it
  // is empty.
  ObjectRef panel(const std::string& name, ObjectRef parent) {
    ObjectRef o = rect(name, parent);
    image(o, kPanelSprite);
    if (!layout_.at(name).text.empty()) text(o);
    return o;
  }

  ObjectRef button(const std::string& name, ObjectRef parent, Binding binding = {}) {
    ObjectRef o = rect(name, parent);
    image(o, kButtonSprite);
    text(o);
    auto& b = o->add_component<Button>();
    // An empty binding is not added, so a button made without one does nothing until other code
    // adds to its on_click, as the weapon code does for the fire and switch buttons.
    if (binding.target || binding.callback) b.on_click.push_back(std::move(binding));
    return o;
  }

 private:
  Engine& engine_;
  const HudLayout& layout_;
};

// Binds a button to an operation of a component by name. A misspelt name still compiles, so the
// strings below must be kept in step with the components' operations.
template <class T>
Binding call(T& target, const char* operation) {
  return Binding::call(target.template ref<Component>(), operation);
}

}  // namespace

HudObjects build_hud(Engine& engine, const HudLayout& layout) {
  Builder ui(engine, layout);
  HudObjects out;

  ObjectRef canvas = engine.create_object(kHudCanvas);
  auto& c = canvas->add_component<Canvas>();
  auto& root_rect = canvas->add_component<RectTransform>();
  // The root rectangle starts at the corner and has the canvas's reference size, which gives the
  // anchors of the widgets below it the whole screen to refer to.
  root_rect.anchor = {0, 0};
  root_rect.pivot = {0, 0};
  root_rect.size = c.reference_size;
  auto& hud = canvas->add_component<UIManager_687>();
  hud.Soundsource = canvas->add_component<AudioSource>().ref<AudioSource>();
  out.hud = hud.ref<UIManager_687>();

  // Captions such as this one keep the layout's words, so their references are dropped; only the
  // texts that change during the match are stored.
  ui.label("LevelLabel", canvas);
  hud.lEVEL = ui.label("LevelText", canvas);
  ui.label("TargetLabel", canvas);
  hud.TotalEnemyPlayer = ui.label("TargetText", canvas);
  ui.label("DestroyedLabel", canvas);
  hud.destroyenemy = ui.label("DestroyedText", canvas);
  ui.label("CheckpointLabel", canvas);
  // The checkpoint and clock texts go to the caller through HudObjects, as UIManager_687 is not
  // given them.
  out.checkpoint_text = ui.label("CheckpointText", canvas);
  out.clock_text = ui.label("ClockText", canvas);
  // The backing is created before the bar so that the bar is drawn over it.
  ui.image(ui.rect("HealthBarBack", canvas), kPanelSprite);
  ObjectRef bar = ui.rect("HealthBar", canvas);
  hud.PlayerHP = ui.image(bar, kBarSprite).ref<Image>();

  hud.PauseButton = ui.button("PauseButton", canvas, call(hud, "pauseFunction"))
                        ->get_component<Button>()
                        ->ref<Button>();
  // These three buttons get no action here. The switch button is later found by its name, so its
  // constant is shared with the code that binds it.
  hud.FireButton = ui.button(kFireButton, canvas);
  ui.button(kSwitchButton, canvas);
  ui.button(kRescueButton, canvas);

  // The five driving buttons share one parent, so a single set_active shows or hides them all.
  // They start hidden.
  hud.PlayerControl = ui.rect("PlayerControl", canvas);
  const std::pair<const char*, const char*> pedals[] = {{"AccelerateButton", "accelerate"},
                                                        {"ReverseButton", "reverse"},
                                                        {"LeftButton", "left"},
                                                        {"RightButton", "right"},
                                                        {"BrakeButton", "brake"}};
  // Each pair is a widget name and the control word its DrivingButton stands for. The name must
  // have a layout entry; the word is what the button's input is known by.
  for (auto [name, control] : pedals)
    ui.button(name, hud.PlayerControl)->add_component<DrivingButton>().control = control;
  hud.PlayerControl->set_active(false);

  hud.pauseMenu = ui.panel("PauseMenu", canvas);
  ui.label("PauseTitle", hud.pauseMenu);
  ui.button("ResumeButton", hud.pauseMenu, call(hud, "ResumeFun"));
  ui.button("PauseRestartButton", hud.pauseMenu, call(hud, "ReStart"));
  ui.button("PauseHomeButton", hud.pauseMenu, call(hud, "MenuFun"));
  hud.pauseMenu->set_active(false);

  hud.loading = ui.panel("Loading", canvas);
  hud.loading->set_active(false);

  out.success_store = ui.panel("Success_Store", canvas);
  // The dialog component sits on the panel that it controls, so showing the panel also activates
  // the dialog. Its references are filled in before the panel is hidden at the end of the block.
  auto& complete = out.success_store->add_component<LevelCompleteDialog_687>();
  ui.label("CompleteTitle", out.success_store);
  complete.checkPointsText = ui.label("CompleteCheckpoints", out.success_store);
  complete.destroyedCarsText = ui.label("CompleteDestroyed", out.success_store);
  complete.rewardText = ui.label("CompleteReward", out.success_store);
  // The object is stored here instead of its Text, because hiding it has to hide the finale button
  // below it as well.
  complete.CongratulationText = ui.label("Congratulation", out.success_store)->object_ref();
  // Shown with the congratulation, the one way on from the last level.
  ObjectRef finale = ui.button("FinaleButton", complete.CongratulationText);
  auto& finale_control = finale->add_component<FinaleButton>();
  finale_control.hud = hud.ref<UIManager_687>();
  // This binding cannot be passed to ui.button as the others are: its target, FinaleButton, is a
  // component of the button itself and exists only after the button has been made.
  finale->get_component<Button>()->on_click.push_back(call(finale_control, "Finale"));
  finale->add_component<BubbleFast>();
  complete.CongratulationText->set_active(false);
  ObjectRef next = ui.button("NextButton", out.success_store, call(complete, "Next"));
  next->add_component<BubbleFast>();
  complete.NextButton = next->get_component<Button>()->ref<Button>();
  ui.button("CompleteRestartButton", out.success_store, call(complete, "ReStart"));
  ui.button("CompleteHomeButton", out.success_store, call(complete, "GoHome"));
  out.success_store->set_active(false);
  out.complete = complete.ref<LevelCompleteDialog_687>();

  out.fail_store = ui.panel("Fail_Store", canvas);
  // The failure dialog is put together like the success one but has no next button, so it offers
  // only a restart and the way home.
  auto& failed = out.fail_store->add_component<LevelFailedDialog_687>();
  ui.label("FailedTitle", out.fail_store);
  failed.checkPointsText = ui.label("FailedCheckpoints", out.fail_store);
  failed.destroyedCarsText = ui.label("FailedDestroyed", out.fail_store);
  failed.rewardText = ui.label("FailedReward", out.fail_store);
  ui.button("FailedRestartButton", out.fail_store, call(failed, "ReStart"));
  ui.button("FailedHomeButton", out.fail_store, call(failed, "GoHome"));
  out.fail_store->set_active(false);
  out.failed = failed.ref<LevelFailedDialog_687>();

  // The covers go last so that they are drawn over everything.
  ObjectRef cover = ui.panel("ShowingADImage", canvas);
  ui.label("AdvertisementLabel", cover);
  cover->set_active(false);
  // The HUD and both dialogs share one cover object, and likewise one loading screen below, so
  // whichever of them shows it, the others see the same state.
  hud.ShowingADImage = complete.ShowingADImage = failed.ShowingADImage = cover;
  ObjectRef loading_screen = ui.rect("LoadingScreen", canvas);
  // This is built from rect and image and not as a panel, so words in its layout entry would not
  // be shown. It is a different object from the "Loading" panel above.
  ui.image(loading_screen, kPanelSprite);
  loading_screen->set_active(false);
  hud.LoadingScreen = complete.LoadingScreen = failed.LoadingScreen = loading_screen;
  return out;
}

}  // namespace rr::gameplay

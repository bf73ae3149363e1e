// The game-over screen: the completion and crash panels, the typed earning, the next, restart,
// home and rate buttons, and the loading panel, configured from data/hud/game_over.json.
#include <string>

#include "hud/bubble_fast.hpp"
#include "hud/game_over.hpp"
#include "platform/common/typing.hpp"
#include "platform/data/data_fault.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/ui.hpp"
#include "scenes/game_over_config.hpp"
#include "scenes/scene_catalog.hpp"

namespace rr {

namespace {

// The fourth number is the opacity: at 0.92 a panel lets a little of the backdrop through.
const Color kPanelColor{0.08f, 0.09f, 0.12f, 0.92f};
const Color kWinColor{1.0f, 0.82f, 0.2f, 1};
const Color kCrashColor{0.95f, 0.3f, 0.25f, 1};
const Color kButtonColor{0.16f, 0.32f, 0.62f, 1};

// The common start of label, panel and button: it makes the object under `parent` and places it,
// so they add only what it shows. The position is relative to the parent, so moving a panel moves
// its title and caption too.
ObjectRef element(Engine& e, const std::string& name, ObjectRef parent, Vec3 position, Vec2 size) {
  ObjectRef o = e.create_object(name, parent);
  auto& rt = o->add_component<RectTransform>();
  rt.anchored_position = position;
  rt.size = size;
  return o;
}

// Returns the Text, from which a caller can still reach the object, as button does to resize the
// box. The box's height follows the font: size 48 gives 76.8.
Text& label(Engine& e, const std::string& name, ObjectRef parent, Vec3 position,
            const std::string& text, float font_size, Color color = {}) {
  ObjectRef o = element(e, name, parent, position, {900, font_size * 1.6f});
  auto& t = o->add_component<Text>();
  t.text = text;
  t.font_size = font_size;
  t.color = color;
  return t;
}

// The panel is left inactive. The captions that build_game_over_scene adds to it later are its
// children, so they too stay hidden until the panel is shown.
ObjectRef panel(Engine& e, const std::string& name, ObjectRef parent, const std::string& title,
                Color title_color) {
  ObjectRef o = element(e, name, parent, {0, 60, 0}, {1100, 620});
  o->add_component<Image>().color = kPanelColor;
  o->get_component<Image>()->sprite = "panel";
  label(e, name + "Title", o, {0, 220, 0}, title, 72, title_color);
  o->set_active(false);
  return o;
}

// The click is bound by the operation's name, a plain string the compiler cannot check, so
// renaming an operation of GameOver means changing the string here too. `arg` goes along with the
// call and stays empty for buttons that need none.
ObjectRef button(Engine& e, const std::string& name, ObjectRef parent, Vec3 position,
                 const std::string& caption, Ref<GameOver> target, const std::string& operation,
                 Value arg = {}) {
  ObjectRef o = element(e, name, parent, position, {300, 110});
  auto& look = o->add_component<Image>();
  look.sprite = "button";
  look.color = kButtonColor;
  auto& b = o->add_component<Button>();
  b.on_click.push_back(Binding::call(target, operation, std::move(arg)));
  // The caption's box is the button's own, so a long caption wraps inside it.
  label(e, name + "Label", o, {0, 0, 0}, caption, 40)
      .game_object()
      .get_component<RectTransform>()
      ->size = {300, 110};
  return o;
}

// The source is set to start by itself but is left disabled, so the choice between the crash sound
// and the win music comes down to which one gets enabled.
Ref<AudioSource> sound(Engine& e, const std::string& name, ObjectRef parent,
                       const std::string& clip, bool loop) {
  auto& s = e.create_object(name, parent)->add_component<AudioSource>();
  s.clip = clip;
  s.loop = loop;
  s.play_on_awake = true;
  s.set_enabled(false);  // the controller enables the one that fits the outcome
  return s.ref<AudioSource>();
}

}  // namespace

// The GameOver component is made early because the buttons need it as their target; the pieces
// built after it are then stored in its fields, which is how it reaches them. A fault in the
// settings file does not stop the build: the defaults are used.
void build_game_over_scene(Engine& engine) {
  const GameOverConfig config =
      read_or_defaults([] { return load_game_over_config(data_dir() + "/" + kGameOverFile); },
                       "the game-over screen uses its defaults");

  ObjectRef canvas = engine.create_object("GameOverCanvas");
  canvas->add_component<Canvas>();
  ObjectRef backdrop = element(engine, "Backdrop", canvas, {}, {1920, 1080});
  backdrop->add_component<Image>().color = {0.02f, 0.02f, 0.04f, 1};

  ObjectRef root = engine.create_object("GameOver", canvas);
  auto& screen = root->add_component<GameOver>();
  Ref<GameOver> self = screen.ref<GameOver>();

  screen.levelComplete = panel(engine, "LevelCompletePanel", canvas, "LEVEL COMPLETE", kWinColor);
  screen.crash = panel(engine, "CrashPanel", canvas, "CRASHED", kCrashColor);
  // Each panel has its own caption, while the amount is one text on the canvas that serves both.
  // The heights must agree: a panel at 60 plus a caption at 40 gives 100, the height of
  // EarningText. Moving a panel or a caption means moving that text as well.
  label(engine, "EarningCaption", screen.levelComplete, {-220, 40, 0}, "EARNING", 48);
  label(engine, "CrashCaption", screen.crash, {-220, 40, 0}, "EARNING", 48);

  // Left-aligned from just right of the caption, so the typed text grows away from it.
  ObjectRef earning = element(engine, "EarningText", canvas, {200, 100, 0}, {600, 90});
  auto& earning_text = earning->add_component<Text>();
  earning_text.font_size = 56;
  earning_text.color = kWinColor;
  // -1 aligns to the left: the box is 600 wide around x 200, so the text starts at -100.
  earning_text.align = -1;
  auto& click = earning->add_component<AudioSource>();
  click.clip = config.click_clip;
  earning->add_component<Typing>().typingDelay = config.typing_delay;
  // Only the Text is handed over; the click source and the Typing are on the same object and can
  // be reached from it.
  screen.EarningText = earning_text.ref<Text>();

  screen.nextButton =
      button(engine, "NextButton", canvas, {360, -160, 0}, "NEXT", self, "NextBtnFun");
  // Starts disabled here and on the restart button; the home and rate buttons have none.
  screen.nextButton->add_component<BubbleFast>().set_enabled(false);
  screen.restart =
      button(engine, "RestartButton", canvas, {0, -160, 0}, "RESTART", self, "RestartBtnFun");
  screen.restart->add_component<BubbleFast>().set_enabled(false);
  button(engine, "HomeButton", canvas, {-360, -160, 0}, "HOME", self, "HomeBtnFun");
  // The store address is stored in the binding when the scene is built, so RateUs receives the
  // configured address as its argument.
  button(engine, "RateUsButton", canvas, {0, -340, 0}, "RATE US", self, "RateUs",
         Value{config.store_page_url});

  // The label is a child of this panel, so switching the panel on or off is enough to show or hide
  // both.
  screen.loading = element(engine, "LoadingPanel", canvas, {}, {1920, 1080});
  screen.loading->add_component<Image>().color = {0, 0, 0, 0.95f};
  label(engine, "LoadingLabel", screen.loading, {}, "LOADING...", 64);
  screen.loading->set_active(false);

  // The crash sound plays once, while the win music loops for as long as the screen stays.
  screen.source = sound(engine, "CrashSound", root, config.crash_clip, false);
  screen.musicSource = sound(engine, "WinMusic", root, config.music_clip, true);
}

}  // namespace rr

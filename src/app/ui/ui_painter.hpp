// Draws the engine's UI model: images by their sprite look and fill amount, buttons in their
// normal, hover, pressed, non-interactable and focused looks, sliders, and texts.
#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/ui/ui_batch.hpp"
#include "app/ui/ui_input.hpp"
#include "app/ui/ui_layout.hpp"

namespace rr::app {

// The icon a button's label is drawn with: in place of a stand-in symbol ("II" the pause bars,
// "<" and ">" the arrows) or above a word ("FIRE", "SWITCH", "GO", "REV"). None for any other
// label; the label's text itself stays what the scene says.
struct ButtonIcon {
  std::string_view icon;
  bool replaces_label = false;
};
std::optional<ButtonIcon> button_icon(std::string_view label);
// Where a label with an icon above it puts the two inside its box.
struct IconAndWord {
  PixelRect icon, word;
};
IconAndWord icon_and_word(const PixelRect& box);
// The square a symbol's icon takes in place of the symbol.
PixelRect icon_in_place(const PixelRect& box);

// Where a flat image directly on a canvas is drawn: a backdrop made for the reference shape
// (covering the canvas's `reference` area, or spanning the canvas one way and most of it the
// other) covers the whole canvas, so that a window of another shape, or the strip a banner
// takes, shows no world beside a menu; anything else as laid out.
PixelRect backdrop_rect(std::string_view sprite, const PixelRect& r, const PixelRect& canvas,
                        const PixelRect& reference);

// The tint of a button's image in each state.
enum class ButtonLook { Normal, Hover, Pressed, Disabled };
Color button_tint(const Color& base, ButtonLook look);
// The colour an image is drawn in: a white (untinted) image shows its sprite's own look.
Color sprite_look(std::string_view sprite, const Color& color);
// The filled part of a "bar" image drawn into `r`: in proportion to the track inside its rim,
// and never less than a round dot while anything is left, so a car with 1 health of 150 still
// shows some.
PixelRect bar_fill(const PixelRect& r, float fill, float scale);

class UiPainter {
 public:
  explicit UiPainter(UiBatch& batch) : batch_(batch) {}
  // Draws onto a window of `width` x `height` pixels.
  void paint(const std::vector<UiNode>& nodes, const UiInput& input, double time, int width,
             int height);
  // The on-screen driving controls are drawn once a touch screen has been used; until then
  // they stay in the scene, working, but unseen (keys and the gamepad drive).
  void set_touch_seen(bool seen) { touch_seen_ = seen; }
  static constexpr const char* kTouchControls = "PlayerControl";
  // Controls drawn by something else this frame (the touch wheel over the steering buttons):
  // they and what they hold are not drawn.
  void set_replaced(std::vector<ObjectRef> objects) { replaced_ = std::move(objects); }
  // The garage's price text while its vehicle is owned: drawn as an owned mark instead of the
  // price (null: none this frame).
  void set_owned_price(const class Text* price) { owned_price_ = price; }
  static constexpr const char* kOwnedMark = "OWNED";
  // An icon drawn into `r` ("health", "missile", "lock", "pause", "fire", "switch", "left", ...).
  void icon(std::string_view name, const PixelRect& r, const Color& c);

 private:
  void image(const class Image& img, const PixelRect& r, float scale, const Color& tint);
  // A label: its text, or its button's icon in place of it or above it.
  void label(const class Text& text, bool on_button, const PixelRect& r, float px, const Color& c);
  void owned_mark(const PixelRect& r, float px);
  UiBatch& batch_;
  float width_ = 0, height_ = 0;
  bool touch_seen_ = false;
  std::vector<ObjectRef> replaced_;
  const class Text* owned_price_ = nullptr;
};

}  // namespace rr::app

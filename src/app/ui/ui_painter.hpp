// Draws the engine's UI model: images by their sprite look and fill amount, buttons in their
// normal, hover, pressed, non-interactable and focused looks, sliders, and texts.
#pragma once

#include <string_view>
#include <vector>

#include "app/ui/ui_batch.hpp"
#include "app/ui/ui_input.hpp"
#include "app/ui/ui_layout.hpp"

namespace rr::app {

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
  // An icon drawn into `r` ("health", "missile", "lock", "pause", "fire", "left", ...).
  void icon(std::string_view name, const PixelRect& r, const Color& c);

 private:
  void image(const class Image& img, const PixelRect& r, float scale, const Color& tint);
  UiBatch& batch_;
  float width_ = 0, height_ = 0;
  bool touch_seen_ = false;
};

}  // namespace rr::app

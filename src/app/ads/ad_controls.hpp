// The player's hands on what the ad layer puts over the game. While a full-screen card covers the
// window it takes every press: its X closes it with the mouse (press and release on the X), a
// touch, Esc, Enter or Space, and the gamepad's A, B or Start, once it may be closed. The
// inspector's X, F2 and the gamepad's Back button open and close the inspector; Esc closes it
// while it is up. Events the ads do not take reach the game's UI and the car as before.
#pragma once

#include <SDL2/SDL.h>

#include "app/ads/ad_inspector.hpp"
#include "app/ads/ad_presenter.hpp"

namespace rr::app {

class AdControls {
 public:
  AdControls(AdPresenter& presenter, AdInspector& inspector)
      : presenter_(presenter), inspector_(inspector) {}

  // True when the event was for the ads: the caller then passes it to nothing else. `width` x
  // `height` is the window in the pixels of mouse events (touches come in window fractions).
  bool handle(const SDL_Event& e, int width, int height);

 private:
  bool pointer_down(float x, float y);
  bool pointer_up(float x, float y);

  AdPresenter& presenter_;
  AdInspector& inspector_;
  bool pressed_on_card_x_ = false;
  bool pressed_on_inspector_x_ = false;
};

}  // namespace rr::app

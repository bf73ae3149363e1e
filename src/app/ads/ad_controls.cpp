/*
 * Routes SDL input to the two ad overlays, the presenter's covering card and the inspector, and
 * returns true when the event is used up and must not reach what lies beneath. The card comes
 * first: while it covers, pointer input belongs to it and the inspector's X does not react.
 * Closing by pointer takes two steps: pointer_down remembers which X was pressed, and pointer_up
 * acts on it and forgets it. Keys and controller buttons act on the press alone.
 */
#include "app/ads/ad_controls.hpp"

namespace rr::app {

// Nothing closes here; the press is only recorded. Under a card each press is used up, on the X or
// not, whereas without one only a press on the inspector's X is, and other presses pass through.
bool AdControls::pointer_down(float x, float y) {
  if (presenter_.covering()) {
    auto b = presenter_.close_button();
    // The card may have no close button at the moment; the press then counts as a miss, and its
    // release will not close anything.
    pressed_on_card_x_ = b && b->contains(x, y);
    return true;
  }
  if (auto b = inspector_.close_button(); b && b->contains(x, y)) {
    pressed_on_inspector_x_ = true;
    return true;
  }
  return false;
}

bool AdControls::pointer_up(float x, float y) {
  // Both marks are copied and cleared before any branch, so each release ends its press whatever
  // happens next, and an old mark cannot act on a later release.
  bool card = pressed_on_card_x_, inspector = pressed_on_inspector_x_;
  pressed_on_card_x_ = pressed_on_inspector_x_ = false;
  // The card is tested again because it may have appeared since the press. A press on the
  // inspector's X followed by a release under a new card is used up without toggling the
  // inspector.
  if (presenter_.covering()) {
    // A release over the X closes only when the press began there, as for any button.
    if (card) presenter_.click(x, y);
    return true;
  }
  if (inspector) {
    // The X is looked up again, since it may have gone or moved since the press. Sliding off it
    // before release cancels the close, but the release is still used up because its press was.
    if (auto b = inspector_.close_button(); b && b->contains(x, y)) inspector_.toggle();
    return true;
  }
  return false;
}

// The width and height must be in the same units as the mouse positions, because they scale
// touches into that space.
bool AdControls::handle(const SDL_Event& e, int width, int height) {
  float W = static_cast<float>(width), H = static_cast<float>(height);
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // The button test comes first, so other mouse buttons never reach the press marks.
      return e.button.button == SDL_BUTTON_LEFT &&
             pointer_down(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
    case SDL_MOUSEBUTTONUP:
      return e.button.button == SDL_BUTTON_LEFT &&
             pointer_up(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
    case SDL_MOUSEMOTION:
      return presenter_.covering();
    case SDL_FINGERDOWN:
      // SDL gives finger positions as fractions of the window, so 0.5 in a window 800 wide becomes
      // 400, comparable with the button rectangles.
      return pointer_down(e.tfinger.x * W, e.tfinger.y * H);
    case SDL_FINGERUP:
      return pointer_up(e.tfinger.x * W, e.tfinger.y * H);
    case SDL_FINGERMOTION:
      return presenter_.covering();
    case SDL_KEYDOWN: {
      SDL_Keycode k = e.key.keysym.sym;
      // Tested before the card, so F2 works while one is showing. Ignoring key repeat keeps a held
      // key from flipping the inspector on and off.
      if (k == SDLK_F2 && !e.key.repeat) {
        inspector_.toggle();
        return true;
      }
      if (presenter_.covering()) {
        // Only the first press counts, so a key still held from before the card appeared does not
        // dismiss it through its repeats.
        if (!e.key.repeat &&
            (k == SDLK_ESCAPE || k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_SPACE))
          presenter_.close_key();
        // Driving keys stay with the car (it stands still under the card anyway).
        return k != SDLK_UP && k != SDLK_DOWN && k != SDLK_LEFT && k != SDLK_RIGHT && k != SDLK_w &&
               k != SDLK_a && k != SDLK_s && k != SDLK_d;
      }
      if (k == SDLK_ESCAPE && inspector_.shown()) {
        // Repeats are used up without toggling. If Escape is held while a card goes away and the
        // inspector is showing, the repeats do not close the inspector as well.
        if (!e.key.repeat) inspector_.toggle();
        return true;
      }
      return false;
    }
    case SDL_CONTROLLERBUTTONDOWN: {
      auto b = e.cbutton.button;
      // Like F2, this comes before the card test. SDL's controller button events carry no repeat
      // flag, so there is none to check.
      if (b == SDL_CONTROLLER_BUTTON_BACK) {
        inspector_.toggle();
        return true;
      }
      if (!presenter_.covering()) return false;
      if (b == SDL_CONTROLLER_BUTTON_A || b == SDL_CONTROLLER_BUTTON_B ||
          b == SDL_CONTROLLER_BUTTON_START)
        presenter_.close_key();
      // Under a card each remaining button is used up, including the directional pad, unlike the
      // driving keys on the keyboard.
      return true;
    }
    case SDL_CONTROLLERBUTTONUP:
      return presenter_.covering();
    // Key releases end up here as well, so they pass through even under a card and whoever saw a
    // key go down can also see it come up.
    default:
      return false;
  }
}

}  // namespace rr::app

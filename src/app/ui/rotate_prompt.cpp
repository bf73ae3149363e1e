/*
 * Decides when the upright-phone prompt shows, lays it out from the screen's size and scale alone,
 * and paints it over the whole screen.
 */
#include "app/ui/rotate_prompt.hpp"

#include <algorithm>

#include "app/ui/palette.hpp"
#include "app/ui/ui_batch.hpp"

namespace rr::app {

bool rotate_prompt_wanted(bool touch, bool in_match, int width, int height) {
  // A square screen does not count as upright, and a window of no width never raises the prompt.
  return touch && in_match && height > width && width > 0;
}

RotatePromptLook rotate_prompt_look(int width, int height, float px_per_point) {
  const float k = px_per_point > 0 ? px_per_point : 1.0f;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  RotatePromptLook look;
  // A phone drawn lying on its side, above the words.
  float pw = std::min(w * 0.5f, 120 * k), ph = pw * 0.5f;
  // On a 400 x 800 screen at scale 1 the phone is 120 x 60 at (140, 316), so it ends 24 above the
  // middle; the words start 8 below it.
  look.phone = {(w - pw) * 0.5f, h * 0.5f - ph - 24 * k, pw, ph};
  look.px = 22 * k;
  look.text = {w * 0.1f, h * 0.5f + 8 * k, w * 0.8f, 3 * look.px};
  return look;
}

void draw_rotate_prompt(UiBatch& batch, int width, int height, float px_per_point) {
  RotatePromptLook look = rotate_prompt_look(width, height, px_per_point);
  // The same fallback as in rotate_prompt_look, so corners and insets match the layout's scale.
  const float k = px_per_point > 0 ? px_per_point : 1.0f;
  batch.rect({0, 0, static_cast<float>(width), static_cast<float>(height)}, palette::kPanel);
  batch.rect(look.phone, palette::kInkDim, 10 * k, 3 * k);
  PixelRect screen{look.phone.x + 10 * k, look.phone.y + 6 * k, look.phone.w - 20 * k,
                   look.phone.h - 12 * k};
  batch.rect(screen, palette::kPanelRaised, 4 * k);
  batch.text_box(kRotatePromptText, look.text, look.px, palette::kInk, 0);
}

}  // namespace rr::app

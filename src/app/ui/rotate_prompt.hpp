// A phone held upright during a match: the match is laid out for a phone held sideways, so it
// pauses and this prompt covers the screen until the phone is turned. Menus and dialogs show
// either way.
#pragma once

#include "app/ui/ui_layout.hpp"

namespace rr::app {

class UiBatch;

inline constexpr const char* kRotatePromptText = "Turn your phone sideways to play";

// Whether the prompt is up: a touch screen, taller than wide, with a match on.
bool rotate_prompt_wanted(bool touch, bool in_match, int width, int height);

// Where its text goes on a `width` x `height` screen at `px_per_point` pixels a CSS pixel, and
// at what size.
struct RotatePromptLook {
  PixelRect phone, text;
  float px = 0;
};
RotatePromptLook rotate_prompt_look(int width, int height, float px_per_point);

void draw_rotate_prompt(UiBatch& batch, int width, int height, float px_per_point);

}  // namespace rr::app

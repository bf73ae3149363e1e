// How a text is set inside its box: wrapped at the box's width on spaces (newlines always
// break), and made smaller when even so a word is wider than the box or the lines are taller
// than it, so that a text never runs out of its button or panel at any window size.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/ui/font_atlas.hpp"

namespace rr::app {

struct TextSetting {
  float px = 0;
  std::vector<std::string> lines;
};

std::vector<std::string> wrap_text(const FontAtlas& font, std::string_view text, float width,
                                   float px);
// The lines and the size (at most `px`, never below a third of it) that fit `width` x `height`.
TextSetting fit_text(const FontAtlas& font, std::string_view text, float width, float height,
                     float px);

}  // namespace rr::app

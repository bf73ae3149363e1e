/*
 * Wraps text greedily, word by word, then repeats the wrapping at ever smaller sizes until the
 * lines fit the box or a third of the asked size is reached.
 */
#include "app/ui/text_fit.hpp"

#include <algorithm>

namespace rr::app {

std::vector<std::string> wrap_text(const FontAtlas& font, std::string_view text, float width,
                                   float px) {
  std::vector<std::string> lines;
  auto wrap = [&](std::string_view p) {
    std::string line;
    size_t i = 0;
    while (i <= p.size()) {
      size_t sp = p.find(' ', i);
      if (sp == std::string_view::npos) sp = p.size();
      std::string word(p.substr(i, sp - i));
      std::string trial = line.empty() ? word : line + " " + word;
      // A word too wide by itself still gets a line, never split; fit_text sees the excess width
      // and shrinks.
      if (!line.empty() && font.measure(trial, px) > width + 1) {
        lines.push_back(line);
        line = word;
      } else {
        line = trial;
      }
      i = sp + 1;
    }
    lines.push_back(line);
  };
  size_t start = 0;
  // The end of the text closes a paragraph as a newline does, so empty text gives one empty line
  // and "a\n" gives two lines.
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == '\n') {
      wrap(text.substr(start, i - start));
      start = i + 1;
    }
  return lines;
}

TextSetting fit_text(const FontAtlas& font, std::string_view text, float width, float height,
                     float px) {
  const float smallest = px / 3;
  TextSetting s{px, wrap_text(font, text, width, px)};
  // From 30 the sizes run 30, 27.6, 25.4 and so on down to 10, which is returned without a check
  // that it fits.
  while (s.px > smallest) {
    float widest = 0;
    for (const std::string& l : s.lines) widest = std::max(widest, font.measure(l, s.px));
    float tall = font.line_height(s.px) * static_cast<float>(s.lines.size());
    // A single line may use the box's whole height; wrapped ones must not spill out of it.
    bool fits = widest <= width + 1 && (s.lines.size() == 1 || tall <= height + 1);
    if (fits) break;
    s.px = std::max(smallest, s.px * 0.92f);
    // Smaller letters may let more words share a line, so the old breaks cannot be reused.
    s.lines = wrap_text(font, text, width, s.px);
  }
  return s;
}

}  // namespace rr::app

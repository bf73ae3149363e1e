// The layout of the match HUD, read from data/match/hud.json: one entry per widget under
// "widgets", each an anchored rectangle ({"anchor": [x, y], "pivot": [x, y], "position": [x, y],
// "size": [w, h]}, reference pixels, y up) with an optional "text", "font_size", "color" and
// "text_color". Every widget the HUD builds must be listed.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/engine/ui.hpp"

namespace rr {

struct WidgetSpec {
  Vec2 anchor{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position;
  Vec2 size{200, 60};
  std::string text;
  float font_size = 32;
  Color color{0.1f, 0.1f, 0.12f, 0.85f};
  Color text_color{1, 1, 1, 1};
};

struct HudLayout {
  std::string file;
  std::map<std::string, WidgetSpec, std::less<>> widgets;
  const WidgetSpec& at(const std::string& name) const;
};

// The widgets the HUD builds; each must be in the file.
const std::vector<std::string>& hud_widget_names();

// A file with a fault is refused: DataError names the file and every field at fault (a missing
// widget included).
HudLayout load_hud_layout(const std::string& file);

}  // namespace rr

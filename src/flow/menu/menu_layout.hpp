// The main menu's layout (data/flow/menu.json): where each element rests, where it enters from,
// which elements the intro slides in (header first, then right/left pairs) and the sliders' start
// values.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/math.hpp"

namespace rr::flow {

struct MenuElement {
  std::string label;
  Vec2 anchor{0.5f, 0.5f};
  Vec2 position;  // the resting place of the element's slot
  Vec2 size{360, 90};
  Vec2 enter_from;  // where the element starts, relative to its slot
};

struct MenuLayout {
  std::map<std::string, MenuElement, std::less<>> elements;
  std::vector<std::string> headerObjects;
  std::vector<std::string> objects_Right;
  std::vector<std::string> objects_Left;
  float sound_slider = 1.0f;
  float music_slider = 1.0f;

  // The element's entry, or a default one when the file left it out.
  MenuElement element(const std::string& id) const;
};

inline constexpr const char* kMenuFile = "flow/menu.json";

// The ids of the main menu's elements, each of which its layout must place.
const std::vector<std::string>& menu_element_ids();

// Every element id must be one of `known_ids` and every one of them must be laid out; the lists
// name laid-out elements, and objects_Left has a partner for every entry of objects_Right. A file
// with a fault is refused: DataError names the file and every field at fault.
MenuLayout load_menu_layout(const std::string& file, const std::vector<std::string>& known_ids);

}  // namespace rr::flow

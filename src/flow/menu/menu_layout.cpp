#include "flow/menu/menu_layout.hpp"

#include <algorithm>

#include "flow/config/json_fields.hpp"

namespace rr::flow {
namespace {

std::vector<std::string> read_id_list(const JsonScope& root, const std::string& key,
                                      const MenuLayout& layout) {
  std::vector<std::string> ids;
  auto it = root.node.find(key);
  if (it == root.node.end()) return ids;
  if (!it->is_array()) {
    root.errors.add(root.file, key, "a list of element ids");
    return ids;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    const auto& entry = (*it)[i];
    std::string field = key + "[" + std::to_string(i) + "]";
    if (!entry.is_string()) {
      root.errors.add(root.file, field, "an element id");
      continue;
    }
    std::string id = entry.get<std::string>();
    if (!layout.elements.contains(id)) {
      root.errors.add(root.file, field, "the id of a laid-out element (\"" + id + "\" is not)");
      continue;
    }
    ids.push_back(id);
  }
  return ids;
}

}  // namespace

MenuElement MenuLayout::element(const std::string& id) const {
  auto it = elements.find(id);
  if (it != elements.end()) return it->second;
  MenuElement fallback;
  fallback.label = id;
  return fallback;
}

MenuLayout load_menu_layout(const std::string& file, const std::vector<std::string>& known_ids,
                            ConfigErrors& errors) {
  MenuLayout layout;
  auto doc = read_json_file(file, errors);
  if (!doc) return layout;
  JsonScope root{*doc, file, "", errors};

  auto list = doc->find("elements");
  if (list == doc->end() || !list->is_array()) {
    errors.add(file, "elements", "a list of menu elements");
  } else {
    JsonScope scope = root.child(*list, "elements");
    for (size_t i = 0; i < list->size(); ++i) {
      JsonScope s = scope.element((*list)[i], i);
      if (!s.node.is_object()) {
        errors.add(file, s.path, "an object with an id");
        continue;
      }
      std::string id = read_text(s, "id", "");
      if (std::find(known_ids.begin(), known_ids.end(), id) == known_ids.end()) {
        errors.add(file, s.field_name("id"),
                   "one of the menu's element ids (\"" + id + "\" is not)");
        continue;
      }
      MenuElement e;
      e.label = read_text(s, "label", id);
      e.anchor = read_vec2(s, "anchor", e.anchor);
      e.position = read_vec2(s, "position", e.position);
      e.size = read_vec2(s, "size", e.size);
      e.enter_from = read_vec2(s, "enter_from", e.enter_from);
      layout.elements[id] = e;
    }
  }
  for (const auto& id : known_ids)
    if (!layout.elements.contains(id))
      errors.add(file, "elements", "an entry for \"" + id + "\" (it is placed at the centre)");

  layout.headerObjects = read_id_list(root, "headerObjects", layout);
  layout.objects_Right = read_id_list(root, "objects_Right", layout);
  layout.objects_Left = read_id_list(root, "objects_Left", layout);
  if (layout.objects_Left.size() < layout.objects_Right.size())
    errors.add(file, "objects_Left",
               "at least as many entries as objects_Right (" +
                   std::to_string(layout.objects_Right.size()) + "), one partner each; it has " +
                   std::to_string(layout.objects_Left.size()));

  if (auto sliders = doc->find("sliders"); sliders != doc->end()) {
    JsonScope s = root.child(*sliders, "sliders");
    if (!sliders->is_object()) {
      errors.add(file, "sliders", "an object");
    } else {
      layout.sound_slider = read_float(s, "sound", layout.sound_slider);
      layout.music_slider = read_float(s, "music", layout.music_slider);
      for (auto [key, value] :
           {std::pair{"sound", &layout.sound_slider}, std::pair{"music", &layout.music_slider}}) {
        if (*value < 0 || *value > 1) {
          errors.add(file, s.field_name(key), "a volume within 0 ... 1");
          *value = 1.0f;
        }
      }
    }
  }
  return layout;
}

}  // namespace rr::flow

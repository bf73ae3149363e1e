/*
 * Reads the menu layout from a data file and checks it against the ids the caller expects. The
 * elements are read first, because the three id lists are then checked against them. A fault is
 * noted on its node and reading goes on, so one load can report several faults.
 */
#include "flow/menu/menu_layout.hpp"

#include <algorithm>

#include "platform/data/data_file.hpp"

namespace rr::flow {
namespace {

std::vector<std::string> read_id_list(const DataNode& root, const std::string& key,
                                      const MenuLayout& layout) {
  std::vector<std::string> ids;
  for (const DataNode& entry : root.list(key, false)) {
    if (!entry.json().is_string()) {
      entry.fail("an element id");
      continue;
    }
    std::string id = entry.json().get<std::string>();
    // A known id whose own entry is absent from the elements is refused here too.
    if (!layout.elements.contains(id)) {
      entry.fail("the id of a laid-out element");
      continue;
    }
    ids.push_back(id);
  }
  return ids;
}

MenuLayout read_menu(const DataNode& root, const std::vector<std::string>& known_ids) {
  MenuLayout layout;
  for (const DataNode& n : root.objects("elements")) {
    DataNode id_node = n.at("id");
    std::string id = id_node.as_text("");
    if (std::find(known_ids.begin(), known_ids.end(), id) == known_ids.end()) {
      // Covers a missing id and unknown text; an id of another type is skipped without a fault
      // from this branch.
      if (id_node.missing() || id_node.json().is_string())
        id_node.fail("one of the menu's element ids");
      continue;
    }
    MenuElement e;
    e.label = n.text("label", id);
    e.anchor = n.vec2("anchor", e.anchor);
    e.position = n.vec2("position", e.position);
    e.size = n.vec2("size", e.size);
    e.enter_from = n.vec2("enter_from", e.enter_from);
    // If an id is listed twice, the later entry replaces the earlier one.
    layout.elements[id] = e;
  }
  // When elements is not an array, this check is skipped, so that one fault does not also bring a
  // fault for each known id.
  if (root.at("elements").json().is_array())
    for (const auto& id : known_ids)
      if (!layout.elements.contains(id))
        root.at("elements").fail("an entry for \"" + id + "\"", "none");

  layout.headerObjects = read_id_list(root, "headerObjects", layout);
  layout.objects_Right = read_id_list(root, "objects_Right", layout);
  layout.objects_Left = read_id_list(root, "objects_Left", layout);
  // The sizes count accepted ids only: with 3 entries on each side and one rejected on the left, 2
  // < 3 adds this fault to the one for the rejected id.
  if (layout.objects_Left.size() < layout.objects_Right.size())
    root.at("objects_Left")
        .fail("at least as many entries as objects_Right (" +
                  std::to_string(layout.objects_Right.size()) + "), one partner each",
              std::to_string(layout.objects_Left.size()));

  DataNode sliders = root.object("sliders", false);
  layout.sound_slider = sliders.number("sound", layout.sound_slider, 0, 1);
  layout.music_slider = sliders.number("music", layout.music_slider, 0, 1);
  return layout;
}

}  // namespace

const std::vector<std::string>& menu_element_ids() {
  static const std::vector<std::string> ids{"Title", "Gift",     "Play",   "Modes",   "Settings",
                                            "Shop",  "MoreApps", "RateUs", "Privacy", "Exit"};
  return ids;
}

MenuElement MenuLayout::element(const std::string& id) const {
  // Unlike operator[], find adds no entry for an unknown id; the fallback is anchored at 0.5, 0.5,
  // sized 360 by 90 and labelled with the id.
  auto it = elements.find(id);
  if (it != elements.end()) return it->second;
  MenuElement fallback;
  fallback.label = id;
  return fallback;
}

MenuLayout load_menu_layout(const std::string& file, const std::vector<std::string>& known_ids) {
  return read_data_file(file, [&known_ids](DataNode root) { return read_menu(root, known_ids); });
}

}  // namespace rr::flow

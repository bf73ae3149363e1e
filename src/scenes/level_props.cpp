/*
 * Turns the level props data into LevelProps and answers which props one level holds.
 * load_level_props reads the shared list first and then one list per level, both through
 * read_props, which starts from LevelProp's defaults and records a fault on the node it came from.
 * for_level later joins the shared list and one level's own list into a new vector.
 */
#include "scenes/level_props.hpp"

#include <array>
#include <utility>

#include "match/mission_table.hpp"
#include "platform/data/data_file.hpp"

namespace rr {

namespace {

constexpr std::array<std::pair<const char*, PropKind>, 8> kKinds{
    {{"container", PropKind::Container},
     {"wagon", PropKind::Wagon},
     {"siding", PropKind::Siding},
     {"lamp", PropKind::Lamp},
     {"gantry", PropKind::Gantry},
     {"shed", PropKind::Shed},
     {"crate", PropKind::Crate},
     {"barrel", PropKind::Barrel}}};

// A prop with a fault is still appended and reading goes on, so one load can report the faults of
// several props.
std::vector<LevelProp> read_props(const DataNode& n, const std::string& key, bool required) {
  std::vector<LevelProp> out;
  for (const DataNode& p : n.objects(key, required)) {
    LevelProp prop;
    bool known = false;
    if (p.require("kind", "a prop kind")) {
      std::string kind = p.text("kind", "");
      std::string all;
      for (const auto& [name, value] : kKinds) {
        if (kind == name) prop.kind = value, known = true;
        all += (all.empty() ? "\"" : ", \"") + std::string(name) + "\"";
      }
      if (!known) p.fail_at("kind", "one of " + all);
    }
    p.require("position", "[x, y, z]");
    prop.position = p.vec3("position", prop.position);
    prop.yaw = p.number("yaw", prop.yaw, -360, 360);
    prop.size = p.vec3("size", prop.size);
    // Written as a negated "all in range" test, so a NaN would be refused too. Both ends are
    // exclusive: 0 and 1000 fail.
    if (!(prop.size.x > 0 && prop.size.y > 0 && prop.size.z > 0 && prop.size.x < 1000 &&
          prop.size.y < 1000 && prop.size.z < 1000))
      p.fail_at("size", "three sizes above 0 and below 1000");
    prop.color = p.color("color", prop.color, false);
    prop.variant = p.integer("variant", prop.variant, 0, 2);
    out.push_back(prop);
  }
  return out;
}

}  // namespace

std::vector<LevelProp> LevelProps::for_level(int index) const {
  std::vector<LevelProp> out = common;
  if (index >= 0 && static_cast<size_t>(index) < levels.size())
    out.insert(out.end(), levels[static_cast<size_t>(index)].begin(),
               levels[static_cast<size_t>(index)].end());
  return out;
}

LevelProps load_level_props(const std::string& file) {
  return read_data_file(file, [](DataNode root) {
    LevelProps out;
    out.common = read_props(root, "common", false);
    DataNode list = root.at("levels");
    for (const DataNode& level : root.objects("levels"))
      out.levels.push_back(read_props(level, "props", true));
    // The count means something only for an array, so another JSON type gets no fault from this
    // check.
    if (list.json().is_array() && list.json().size() != static_cast<size_t>(kLevelCount))
      list.fail(std::to_string(kLevelCount) + " entries, one per level",
                std::to_string(list.json().size()));
    return out;
  });
}

}  // namespace rr

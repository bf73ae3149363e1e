#include "match/mission_table.hpp"

#include "platform/data/config_error.hpp"
#include "platform/data/config_reader.hpp"

namespace rr {

std::vector<Mission> load_mission_table(const std::string& file) {
  nlohmann::json doc = ConfigNode::parse_file(file);
  ConfigNode root(file, "", doc);
  const auto& list = root.array("missions");
  if (list.size() < static_cast<size_t>(kLevelCount))
    root.fail("missions", "expected at least " + std::to_string(kLevelCount) +
                              " missions, one per level, found " + std::to_string(list.size()));
  std::vector<Mission> missions;
  for (size_t i = 0; i < list.size(); ++i) {
    ConfigNode m = root.element("missions", i);
    Mission mission;
    mission.Enemy = m.integer("Enemy", mission.Enemy, 0, 64);
    mission.chasepoint = m.integer("chasepoint", mission.chasepoint, 0, 1000);
    mission.matchtime = m.number("matchtime", mission.matchtime, 1, 3600);
    missions.push_back(mission);
  }
  return missions;
}

}  // namespace rr

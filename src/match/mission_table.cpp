/*
 * Reads the mission list into a vector whose index is the level number, as load_match_config uses
 * it.
 */
#include "match/mission_table.hpp"

#include "platform/data/data_file.hpp"

namespace rr {

std::vector<Mission> load_mission_table(const std::string& file) {
  return read_data_file(file, [](DataNode root) {
    std::vector<Mission> missions;
    DataNode list = root.at("missions");
    std::vector<DataNode> entries = root.objects("missions");
    if (list.json().is_array() && list.json().size() < static_cast<size_t>(kLevelCount))
      list.fail("at least " + std::to_string(kLevelCount) + " missions, one per level",
                std::to_string(list.json().size()));
    // Entries beyond kLevelCount are kept too. The fallbacks are Mission's own defaults, so an
    // entry without matchtime gets a 90 second clock.
    for (const DataNode& m : entries) {
      Mission mission;
      mission.Enemy = m.integer("Enemy", mission.Enemy, 0, 64);
      mission.chasepoint = m.integer("chasepoint", mission.chasepoint, 0, 1000);
      mission.matchtime = m.number("matchtime", mission.matchtime, 1, 3600);
      missions.push_back(mission);
    }
    return missions;
  });
}

}  // namespace rr

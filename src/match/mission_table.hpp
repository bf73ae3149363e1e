// The ten levels' missions, read from data/match/missions.json:
//   { "missions": [ { "Enemy": 1, "chasepoint": 3, "matchtime": 120 }, ... ] }
// Validated at load: at least kLevelCount entries, targets whole numbers of 0 or more, times above
// 0.
#pragma once

#include <string>
#include <vector>

#include "match/mission.hpp"

namespace rr {

inline constexpr int kLevelCount = 10;

// A file with a fault is refused: DataError names the file and every field at fault.
std::vector<Mission> load_mission_table(const std::string& file);

}  // namespace rr

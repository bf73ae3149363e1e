#include "match/match_config.hpp"

#include "match/mission_table.hpp"
#include "platform/data/config_error.hpp"

namespace rr {

MatchConfig load_match_config(const std::string& data_dir) {
  const std::string dir = data_dir + "/match/";
  MatchConfig c;
  c.missions = load_mission_table(dir + "missions.json");
  c.damage = load_damage_settings(dir + "damage.json");
  c.cars = load_car_catalog(dir + "cars.json", c.damage);
  c.arena = load_arena_layout(dir + "arena.json");
  for (size_t level = 0; level < c.missions.size(); ++level) {
    if (c.missions[level].Enemy <= 0) continue;
    const std::string asks = "level " + std::to_string(level) + " asks for " +
                             std::to_string(c.missions[level].Enemy) + " AI cars; ";
    if (c.cars.rivals.empty())
      throw ConfigError(dir + "cars.json", "rivals", asks + "expected at least one AI car");
    if (c.arena.ai_spawn_points.empty())
      throw ConfigError(dir + "arena.json", "ai_spawn_points",
                        asks + "expected at least one AI spawn point");
  }
  return c;
}

}  // namespace rr

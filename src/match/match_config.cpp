/*
 * Loads the four match files in one pass and throws a single DataError at the end. Each load runs
 * inside collect_faults, so a bad file does not keep the later ones from being checked.
 */
#include "match/match_config.hpp"

#include "match/mission_table.hpp"
#include "platform/data/data_fault.hpp"

namespace rr {

MatchConfig load_match_config(const std::string& data_dir) {
  const std::string dir = data_dir + "/match/";
  MatchConfig c;
  std::vector<DataFault> faults;
  collect_faults(faults, [&] { c.missions = load_mission_table(dir + "missions.json"); });
  // The cars take their defaults from the damage settings (the built-in ones if that file fails).
  collect_faults(faults, [&] { c.damage = load_damage_settings(dir + "damage.json"); });
  // The two flags keep the check below from blaming a file that failed to load for its empty list
  // as well.
  bool cars_read =
      collect_faults(faults, [&] { c.cars = load_car_catalog(dir + "cars.json", c.damage); });
  bool arena_read =
      collect_faults(faults, [&] { c.arena = load_arena_layout(dir + "arena.json"); });
  // Only the first level that needs AI cars is named, and the loop stops there so that an empty
  // list is reported once, not once per level.
  for (size_t level = 0; level < c.missions.size(); ++level) {
    if (c.missions[level].Enemy <= 0) continue;
    const std::string asks = "level " + std::to_string(level) + " asks for " +
                             std::to_string(c.missions[level].Enemy) + " AI cars";
    if (cars_read && c.cars.rivals.empty())
      faults.push_back({dir + "cars.json", "rivals", "at least one AI car", "none; " + asks});
    if (arena_read && c.arena.ai_spawn_points.empty())
      faults.push_back(
          {dir + "arena.json", "ai_spawn_points", "at least one AI spawn point", "none; " + asks});
    if ((cars_read && c.cars.rivals.empty()) || (arena_read && c.arena.ai_spawn_points.empty()))
      break;
  }
  if (!faults.empty()) throw DataError(std::move(faults));
  return c;
}

}  // namespace rr

/*
 * Pairs the names of data files with the loaders that parse them, then runs each pair in turn and
 * gathers names and faults into one DataCheck. The loaded values are thrown away; just the faults
 * matter here. A new data file needs an entry in this table, or in the terrain list, to be
 * covered.
 */
#include "scenes/data_check.hpp"

#include <functional>
#include <utility>

#include "ads/ad_manager/ad_manager_file.hpp"
#include "ads/ad_manager/admob_id.hpp"
#include "flow/config/links.hpp"
#include "flow/config/policy_text.hpp"
#include "flow/garage/garage_config.hpp"
#include "flow/menu/menu_layout.hpp"
#include "hud/hud_layout.hpp"
#include "match/hazard_config.hpp"
#include "match/match_config.hpp"
#include "platform/ads_sdk/simulated_network_config.hpp"
#include "scenes/ai_level_tuning.hpp"
#include "scenes/game_over_config.hpp"
#include "scenes/level_props.hpp"
#include "scenes/terrain.hpp"

namespace rr {

DataCheck check_game_data(const std::string& data_dir) {
  const std::string at = data_dir + "/";
  // The match's four files are read together: their faults include those between files.
  std::vector<std::pair<std::vector<std::string>, std::function<void()>>> readers{
      {{"match/missions.json", "match/damage.json", "match/cars.json", "match/arena.json"},
       [&] { load_match_config(data_dir); }},
      {{"match/hud.json"}, [&] { load_hud_layout(at + "match/hud.json"); }},
      {{"match/ai_levels.json"}, [&] { load_ai_level_tuning(at + "match/ai_levels.json"); }},
      {{kLevelPropsFile}, [&] { load_level_props(at + kLevelPropsFile); }},
      {{"match/hazards.json"}, [&] { load_hazard_config(at + "match/hazards.json"); }},
      {{kGameOverFile}, [&] { load_game_over_config(at + kGameOverFile); }},
      {{flow::kGarageFile}, [&] { flow::load_garage_config(at + flow::kGarageFile); }},
      {{flow::kLinksFile}, [&] { flow::load_links(at + flow::kLinksFile); }},
      {{flow::kPolicyFile}, [&] { flow::load_policy_text(at + flow::kPolicyFile); }},
      {{flow::kMenuFile},
       [&] { flow::load_menu_layout(at + flow::kMenuFile, flow::menu_element_ids()); }},
      {{kAdManagerFile}, [&] { load_ad_manager_file(at + kAdManagerFile); }},
      {{"ads/admob_ids.json"}, [&] { load_admob_ids(at + "ads/admob_ids.json"); }},
      {{"ads/simulated_network.json"},
       [&] { load_simulated_network_config(at + "ads/simulated_network.json"); }},
      {{"ads/simulated_network_test.json"},
       [&] { load_simulated_network_config(at + "ads/simulated_network_test.json"); }},
  };
  // Terrain files come from a list rather than from fixed entries. `at` and `file` are captured by
  // copy because these readers run in the later loop, when this loop's `file` is gone.
  for (const std::string& file : terrain_files())
    readers.push_back({{file}, [at, file] { load_terrain(at + file); }});
  DataCheck check;
  // Names and faults are appended in the same pass, which keeps the faults in file order. The
  // names go in before the read, so a file is listed whatever its reader finds. The match entry
  // adds four names for one read.
  for (const auto& [files, read] : readers) {
    check.files.insert(check.files.end(), files.begin(), files.end());
    collect_faults(check.faults, read);
  }
  return check;
}

}  // namespace rr

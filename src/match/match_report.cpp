/*
 * Puts a mission's targets into words and records them beside the counters of CustomGameManager,
 * read at the moment of the call, so a counter has to move before report_objective() runs.
 */
#include "match/match_report.hpp"

#include "events/match_events.hpp"
#include "match/custom_game_manager.hpp"
#include "match/mission.hpp"

namespace rr {

std::string objective_text(int cars, int checkpoints) {
  std::string c = "destroy " + std::to_string(cars) + (cars == 1 ? " car" : " cars");
  std::string p =
      "pass " + std::to_string(checkpoints) + (checkpoints == 1 ? " checkpoint" : " checkpoints");
  // Checked first, so two zero targets give "pass 0 checkpoints".
  if (cars <= 0) return p;
  if (checkpoints <= 0) return c;
  return c + " or " + p;
}

void report_objective(Engine& engine, const Mission& mission) {
  const CustomGameManager& counters = CustomGameManager::Instance();
  MatchEvents::of(engine).next().objective =
      ObjectiveRecord{counters.destroyedCars, mission.Enemy, counters.checkPoints,
                      mission.chasepoint, objective_text(mission.Enemy, mission.chasepoint)};
}

}  // namespace rr

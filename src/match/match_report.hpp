// How the match writes its records (events/match_events.hpp): the objective in words and its
// progress, told when the match starts and each time a counter moves.
#pragma once

#include <string>

namespace rr {

class Engine;
struct Mission;

// The objective in words for a mission's two targets: "destroy 1 car or pass 3 checkpoints".
std::string objective_text(int cars, int checkpoints);

// Tells the objective of `mission` with the match's counters as they are now.
void report_objective(Engine& engine, const Mission& mission);

}  // namespace rr

#include "scenario/scenario_main.hpp"

#include <iostream>
#include <string>

#include "scenario/scenario_runner.hpp"

namespace rr::scenario {

int scenario_main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: railyard scenario FILE\n";
    return kUnreadable;
  }
  ScenarioRunner runner(scenario_game_setup, std::cout, std::cerr);
  return runner.run_file(argv[1]);
}

}  // namespace rr::scenario

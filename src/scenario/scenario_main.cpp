#include "scenario/scenario_main.hpp"

#include <cstdio>

namespace rr::scenario {

int scenario_main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::fprintf(stderr, "scenario driver not built yet\n");
  return 1;
}

int demo_main(int, char**) { return 0; }

}  // namespace rr::scenario

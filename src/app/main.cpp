// railyard: plays the game in a window; `railyard scenario FILE` runs a script headless;
// `railyard demo` plays the headless demo.
#include <cstdio>
#include <string>

#include "scenario/scenario_main.hpp"

int main(int argc, char** argv) {
  std::string cmd = argc > 1 ? argv[1] : "";
  if (cmd == "scenario") return rr::scenario::scenario_main(argc - 1, argv + 1);
  if (cmd == "demo") return rr::scenario::demo_main(argc - 1, argv + 1);
  std::fprintf(stderr, "usage: railyard [scenario FILE | demo]\n");
  return 2;
}

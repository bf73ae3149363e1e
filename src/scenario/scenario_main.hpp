// Entry points of the headless subcommands.
#pragma once

namespace rr::scenario {

// `railyard scenario FILE`: runs a script, prints the engine log; non-zero on a failed expectation.
int scenario_main(int argc, char** argv);
// `railyard demo`: the headless demo run.
int demo_main(int argc, char** argv);

}  // namespace rr::scenario

// Entry points of the headless subcommands; the command line is read by the app's one parser.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rr::scenario {

// Why `path` cannot be a script (missing, a folder, not a regular file such as /dev/null, empty);
// empty when it can.
std::string script_file_problem(const std::string& path);

// `railyard scenario FILE`: runs a script, prints the engine log. 0 when every expectation
// held, 1 when a command or an expectation failed, 2 when the file cannot be a script.
int scenario_main(const std::string& file);

struct DemoArgs {
  std::optional<uint64_t> seed;
  std::string prefs_path;  // the store file; empty: in memory
};
// `railyard demo`: the headless demo run. 0 when every step ran, else 1.
int demo_main(const DemoArgs& args);

}  // namespace rr::scenario

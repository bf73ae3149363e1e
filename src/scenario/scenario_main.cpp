/*
 * Checks that a path can be a script, then runs it with the real game's set-up and returns the
 * exit code. The text is parsed here only to turn away a script without commands; the runner reads
 * the file again from its path.
 */
#include "scenario/scenario_main.hpp"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "scenario/scenario_runner.hpp"
#include "scenario/script_parser.hpp"

namespace rr::scenario {

namespace fs = std::filesystem;

std::string script_file_problem(const std::string& path) {
  std::error_code ec;
  fs::file_status st = fs::status(path, ec);
  if (path.empty()) return "needs a script file";
  if (ec || !fs::exists(st)) return path + ": no such file";
  if (fs::is_directory(st)) return path + " is a folder, not a script";
  if (!fs::is_regular_file(st)) return path + " is not a regular file";
  // file_size returns a nonzero value on failure, so ec must be tested too, and after the call
  // that sets it.
  if (fs::file_size(path, ec) == 0 || ec)
    return path + " is empty: a script needs at least one command";
  return {};
}

int scenario_main(const std::string& file) {
  if (std::string problem = script_file_problem(file); !problem.empty()) {
    std::cerr << "scenario: " << problem << "\n";
    return kUnreadable;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  ParsedScript script = parse_script(text.str());
  // A script with a syntax error passes this test on purpose of the first condition: the runner
  // reports it with its line number and returns kFailed, not kUnreadable.
  if (script.error.empty() && script.lines.empty()) {
    // A script of comments only would pass without testing anything.
    std::cerr << "scenario: " << file << " has no commands\n";
    return kUnreadable;
  }
  ScenarioRunner runner(scenario_game_setup, std::cout, std::cerr);
  return runner.run_file(file);
}

}  // namespace rr::scenario

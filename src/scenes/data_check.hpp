// The check of every data file the game reads, run before anything else so that a faulty file
// stops the game at once with the whole list of faults, instead of an empty arena later.
#pragma once

#include <string>
#include <vector>

#include "platform/data/data_fault.hpp"

namespace rr {

struct DataCheck {
  std::vector<std::string> files;  // every file read, below the data folder ("match/hud.json")
  std::vector<DataFault> faults;   // every fault of them, in the order of `files`
};

// Reads each data file of `data_dir` with the reader the game itself uses for it.
DataCheck check_game_data(const std::string& data_dir);

}  // namespace rr

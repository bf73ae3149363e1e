// Where the game's data files are, found at run time so that one binary works from the build
// tree and from any installation prefix.
#pragma once

#include <string>

namespace rr {

// The data folder, the first that exists of: $RR_DATA_DIR; the installed folder relative to the
// executable (<prefix>/bin/../share/railyard-rumble/data); a `data` folder beside the executable
// or one or two folders above it (the build tree links its `data` to the sources'); the folder
// of the configured installation prefix. Empty when none exists.
std::string data_dir();

// The executable's own folder, empty when the system does not tell.
std::string executable_dir();

}  // namespace rr

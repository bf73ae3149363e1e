// The parts of the game's manual beside its options (controls, files, environment, exit status),
// written once: `--help` prints them after the options with this player's own paths, the manual
// page (man_page.hpp) with the paths as the XDG rules name them.
#pragma once

#include <string>
#include <vector>

namespace rr::app {

struct ManualEntry {
  std::string term;  // a key, a file, a variable, an exit code
  std::string text;  // what it does or holds
};

struct ManualSection {
  std::string title;  // "Controls"
  std::string intro;  // a sentence before the entries; may be empty
  std::vector<ManualEntry> entries;
};

enum class ManualPaths {
  ThisPlayer,  // the paths as they are for the player running the game now
  Generic,     // ~/.config/... as the XDG rules give them by default
};

std::vector<ManualSection> manual_sections(ManualPaths paths);

// The sections as `--help` prints them after the options, every line within 80 columns.
std::string help_footer();

}  // namespace rr::app

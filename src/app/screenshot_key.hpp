// F12: the window's frame saved as a PNG in the screenshot folder (the pictures folder, else the
// state folder: user_dirs.hpp), and a sentence for the player saying where it went or why not.
#pragma once

#include <ctime>
#include <string>

namespace rr::app {

// A new file in `dir` for a screenshot taken at `when` (local time):
// railyard-rumble-2027-01-04-00-12-30.png, with -2, -3, ... when that name is taken.
std::string screenshot_path(const std::string& dir, std::time_t when);

// Reads the window's frame just drawn (width x height drawable pixels) and writes it under
// `dir`, creating the folder; returns what the player is told.
std::string save_window_screenshot(int width, int height, const std::string& dir);

}  // namespace rr::app

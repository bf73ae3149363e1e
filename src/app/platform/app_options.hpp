// The command line of the windowed game and of the screenshot tool.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rr::app {

struct AppOptions {
  std::optional<uint64_t> seed;
  std::string prefs_dir;  // empty: the store's default place
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool vsync = true;
  int frame_cap = 0;   // frames per second, 0 = none (vsync paces)
  int max_frames = 0;  // quit after this many frames, 0 = play until closed (smoke tests)
  bool no_ads = false;
  bool test_ads = false;
  // The screenshot tool: run `script` and write the last frame to `screenshot`.
  std::string screenshot;
  std::string script;
  bool hidden = false;  // no visible window (screenshots, benchmarks)
};

// Parses argv (without the program name). On a bad option returns nullopt and sets `error`.
std::optional<AppOptions> parse_app_options(const std::vector<std::string>& args,
                                            std::string* error);
const char* app_usage();

}  // namespace rr::app

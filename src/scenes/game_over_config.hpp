// What the game-over screen takes from data/hud/game_over.json:
//   { "store_page_url": "https://...", "typing_delay": 0.06, "click_clip": "...",
//     "crash_clip": "...", "music_clip": "..." }
// Every field is optional; the defaults are below.
#pragma once

#include <string>

namespace rr {

struct GameOverConfig {
  std::string store_page_url;  // empty: the game has no store page
  float typing_delay = 0.06f;
  std::string click_clip = "ui:type";
  std::string crash_clip = "game_over:crash";
  std::string music_clip = "game_over:win";
};

inline constexpr const char* kGameOverFile = "hud/game_over.json";

// The address must be an http or https one. A file with a fault is refused: DataError names the
// file and every field at fault.
GameOverConfig load_game_over_config(const std::string& file);

}  // namespace rr

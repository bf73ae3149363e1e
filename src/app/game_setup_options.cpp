/*
 * Turns the parsed command line into the game's options: without a seed the default stays, and
 * no_ads wins over test_ads.
 */
#include "app/game_setup_options.hpp"

#include <filesystem>

namespace rr::app {

GameOptions game_options(const AppOptions& app) {
  GameOptions o;
  if (app.seed) o.seed = *app.seed;
  o.prefs_path = app.prefs_dir.empty()
                     ? default_prefs_path()
                     : (std::filesystem::path(app.prefs_dir) / "prefs.sqlite").string();
  o.ads = app.no_ads ? AdsMode::None : app.test_ads ? AdsMode::SimulatedTest : AdsMode::Simulated;
  return o;
}

}  // namespace rr::app

#include "scenes/ads_setup.hpp"

#include "scenes/game_setup.hpp"

namespace rr {

// Filled in by the advertising layer: until then every mode runs without an SDK.
void install_ads(Engine& engine, const GameOptions& options) {
  (void)engine;
  (void)options;
}

}  // namespace rr

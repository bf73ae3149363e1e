/*
 * Turns the run's ads mode into an SDK choice and passes it to choose_ads_sdk along with the data
 * folder and the run's seed.
 */
#include "scenes/ads_setup.hpp"

#include "ads/ad_manager/ads_settings.hpp"
#include "scenes/game_setup.hpp"
#include "scenes/scene_catalog.hpp"

namespace rr {

namespace {

AdsSdkChoice choice_for(AdsMode mode) {
  switch (mode) {
    case AdsMode::Scripted:
      return AdsSdkChoice::Scripted;
    case AdsMode::Simulated:
      return AdsSdkChoice::Simulated;
    case AdsMode::SimulatedTest:
      return AdsSdkChoice::SimulatedTest;
    case AdsMode::None:
      break;
  }
  // Sits after the switch so that a value matching no case also ends as None.
  return AdsSdkChoice::None;
}

}  // namespace

void install_ads(Engine& engine, const GameOptions& options) {
  choose_ads_sdk(engine, choice_for(options.ads), data_dir(), options.seed);
}

}  // namespace rr

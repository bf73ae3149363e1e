// One game however it is run: a seeded match with a full-screen ad in it, played once through the
// window's own step (its ad card keeps the ad's time, the device stands the game still) and once
// by the scenario driver with `device ads_pause on`, writes the same log and ends on the same
// clock and the same car positions.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ads/ad_manager/admob_ads_manager.hpp"
#include "app/ads/ad_presenter.hpp"
#include "app/game_app.hpp"
#include "match/custom_game_manager.hpp"
#include "platform/engine/engine.hpp"
#include "scenario/scenario_runner.hpp"

namespace rr::app {
namespace {

// The match: a seed, a level, an interstitial that stays up for five seconds of play while the
// player holds the throttle, then the match goes on.
constexpr const char* kMatch = R"(seed 7
device memory 2048
device network lan
boot
call AdmobAdsManager.Init
frames 3
expect field AdmobAdsManager.iAdStatus 2
pref int Level 1
load GamePlay_687
advance 2
drive 1 0.2
advance 1
call AdmobAdsManager.ShowInterstitial
advance 5
sdk close
frames 1
advance 3
dump scene
)";

struct Played {
  std::string log;
  double game_time = 0;
};

Played play(bool window) {
  // What a process keeps between two runs in it: each run starts as a fresh start of the game.
  AdmobAdsManager::reset_process_state();
  CustomGameManager::reset();
  std::ostringstream out, err;
  scenario::ScenarioRunner runner(scenario::scenario_game_setup, out, err);
  AdPresenter card;
  std::string script = kMatch;
  if (window)
    runner.set_frame_step([&card](Engine& e, float dt) { step_unless_covered(e, card, dt); });
  else
    script.replace(script.find("boot"), 0, "device ads_pause on\n");
  EXPECT_EQ(runner.run_text(script, window ? "window" : "driver"), scenario::kPassed) << err.str();
  return {out.str(), runner.engine() ? runner.engine()->time().time : -1};
}

TEST(AdsPauseParity, the_window_and_the_driver_play_the_same_match_under_an_ad) {
  Played window = play(true);
  Played driver = play(false);
  // Everything the game wrote and the scene's dump are the same, in the same order; only the
  // closing line names the run.
  auto game_lines = [](const std::string& log) {
    std::istringstream in(log);
    std::string line, kept;
    while (std::getline(in, line))
      if (line.find(": passed, ") == std::string::npos) kept += line + "\n";
    return kept;
  };
  EXPECT_EQ(game_lines(window.log), game_lines(driver.log));
  EXPECT_NE(game_lines(window.log).find("Closed_H_Ecpm"), std::string::npos) << window.log;
  // Five seconds under the ad did not count: 2 + 1 + 3 s of play and the frames around them.
  EXPECT_NEAR(window.game_time, driver.game_time, 1e-9);
  EXPECT_LT(driver.game_time, 9.0);
}

}  // namespace
}  // namespace rr::app

// The monkey of the soak: each step it picks, from its own seeded generator, one thing a player
// could do now (press a control on the screen, press back, or wait; in a match mostly play as
// the new-player model does, from what the screen shows, and now and then mash the controls or
// press something on the HUD) and how long until the next step. While a full-screen ad is up
// the game stands still, as in the window, and the monkey closes it after a random time, often
// before the end.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/handles.hpp"
#include "platform/vehicle/driver_input.hpp"
#include "scenario/soak.hpp"

namespace rr {
class Engine;
class LocalAdsSdk;
}  // namespace rr

namespace rr::scenario {

class ScreenPlayer;

class SoakPlayer {
 public:
  SoakPlayer(Engine& engine, const SoakScreen& screen, uint64_t seed);
  ~SoakPlayer();

  // `dt` seconds with an ad up; closes it when the player has had enough.
  void watch_ad(double dt);
  // Acts when its next step is due (`now`, seconds of play).
  void step(double now);

  int presses() const { return presses_; }
  int ads_closed_early() const { return ads_closed_early_; }

 private:
  class Driver;
  void press_something(const std::vector<ObjectRef>& controls);
  void take_the_wheel();
  LocalAdsSdk* sdk() const;
  double uniform(double lo, double hi);
  bool chance(double p);

  Engine& engine_;
  const SoakScreen& screen_;
  std::mt19937_64 random_;
  std::shared_ptr<Driver> driver_;
  double next_step_ = 0;
  double ad_seen_ = 0;
  double ad_patience_ = -1;
  int presses_ = 0;
  int ads_closed_early_ = 0;
};

}  // namespace rr::scenario

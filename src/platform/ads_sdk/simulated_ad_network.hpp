// The ad network of the playable game: requests fill at each ad unit's rate after a latency drawn
// from its range, failures answer with one of its texts, all drawn from a seeded generator so a run
// replays. Headless, a shown ad finishes by itself after its duration (a rewarded ad earns first);
// a front end that presents ads itself may turn that off and close them on the user's word.
// Threading contract: as LocalAdsSdk (every call on the main thread).
#pragma once

#include <memory>

#include "platform/ads_sdk/local_ads_sdk.hpp"
#include "platform/ads_sdk/simulated_network_config.hpp"

namespace rr {

class SimulatedAdNetwork : public LocalAdsSdk {
 public:
  explicit SimulatedAdNetwork(SimulatedNetworkConfig config);

  void set_auto_close(bool on);
  bool auto_close() const;

 private:
  class Network;
  explicit SimulatedAdNetwork(std::shared_ptr<Network> network);
  std::shared_ptr<Network> network_;
};

}  // namespace rr

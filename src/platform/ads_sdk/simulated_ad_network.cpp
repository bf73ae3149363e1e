/*
 * Plays an ad network from per-unit settings, drawing fills, failure texts and latencies from one
 * seeded generator. As the draws share one sequence, an added or reordered call changes the
 * results after it.
 */
#include "platform/ads_sdk/simulated_ad_network.hpp"

#include "platform/engine/random.hpp"

namespace rr {

class SimulatedAdNetwork::Network : public LocalAdPolicy {
 public:
  explicit Network(SimulatedNetworkConfig c) : config(std::move(c)), random(config.seed) {}

  LocalAnswer answer(LocalAdFormat, const std::string& ad_unit_id) override {
    const SimulatedUnitConfig& u = config.unit(ad_unit_id);
    // At a fill rate of 0.3, a draw of 0.2 fills and 0.5 fails.
    if (random.value() < u.fill_rate) return {true, {}};
    const auto n = static_cast<int32_t>(u.failure_texts.size());
    std::string text = n > 0 ? u.failure_texts[random.range(0, n)] : std::string("No fill.");
    return {false, std::move(text)};
  }
  double latency(LocalAdFormat, const std::string& ad_unit_id) override {
    const SimulatedUnitConfig& u = config.unit(ad_unit_id);
    return random.range(static_cast<float>(u.latency_min), static_cast<float>(u.latency_max));
  }
  std::optional<double> show_seconds(LocalAdFormat, const std::string& ad_unit_id) override {
    // Read on each call, so a change does not alter durations already returned.
    if (!auto_close) return std::nullopt;
    return config.unit(ad_unit_id).show_seconds;
  }
  double init_seconds() override { return config.init_seconds; }

  // Must stay declared before random, whose seed is read from this member after the argument has
  // been moved in.
  SimulatedNetworkConfig config;
  Random random;
  bool auto_close = true;
};

SimulatedAdNetwork::SimulatedAdNetwork(SimulatedNetworkConfig config)
    : SimulatedAdNetwork(std::make_shared<Network>(std::move(config))) {}

SimulatedAdNetwork::SimulatedAdNetwork(std::shared_ptr<Network> network)
    : LocalAdsSdk(network), network_(std::move(network)) {
  // Reads network_ because the parameter is null after the move.
  set_adapters(network_->config.adapters);
}

void SimulatedAdNetwork::set_auto_close(bool on) {
  network_->auto_close = on;
}

bool SimulatedAdNetwork::auto_close() const {
  return network_->auto_close;
}

}  // namespace rr

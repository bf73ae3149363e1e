// Which advertising SDK serves an engine. The service installs the per-frame step at
// Stage::MainThreadQueue that lets the SDK deliver what is due and drains its main-thread queue.
// Main thread only.
#pragma once

#include <memory>

#include "platform/ads_sdk/mobile_ads_sdk.hpp"
#include "platform/engine/engine.hpp"

namespace rr {

class ScriptedAdsSdk;
class SimulatedAdNetwork;
struct SimulatedNetworkConfig;

class AdsSdkService : public Service {
 public:
  explicit AdsSdkService(Engine& engine);
  ~AdsSdkService() override;

  // Replaces the SDK (the previous one, its threads and its pending events are dropped).
  void set_sdk(std::unique_ptr<MobileAdsSdk> sdk);
  MobileAdsSdk* sdk() const { return sdk_.get(); }

 private:
  Engine& engine_;
  int system_ = 0;
  std::unique_ptr<MobileAdsSdk> sdk_;
};

// The engine's SDK, or nullptr when none was chosen.
MobileAdsSdk* find_ads_sdk(const Engine& engine);
// The engine's SDK when it is the scripted one / the simulated network.
ScriptedAdsSdk* find_scripted_ads_sdk(const Engine& engine);
SimulatedAdNetwork* find_simulated_ad_network(const Engine& engine);

// Chooses the SDK of an engine; returns it.
ScriptedAdsSdk& use_scripted_ads_sdk(Engine& engine);
SimulatedAdNetwork& use_simulated_ad_network(Engine& engine, SimulatedNetworkConfig config);

}  // namespace rr

/*
 * Ties the chosen ad SDK to the engine: a per-frame system steps it, and a screen cover lets a
 * local SDK's full-screen ad hold the game while its own clock runs. Both look the SDK up at each
 * call, so set_sdk can swap it without registering them again. The free functions find the
 * service's SDK or install a new one.
 */
#include "platform/ads_sdk/ads_sdk_service.hpp"

#include "platform/ads_sdk/scripted_ads_sdk.hpp"
#include "platform/ads_sdk/simulated_ad_network.hpp"

namespace rr {

AdsSdkService::AdsSdkService(Engine& engine) : engine_(engine) {
  system_ = engine_.add_system(Stage::MainThreadQueue, [](Engine& e) {
    if (MobileAdsSdk* sdk = find_ads_sdk(e)) sdk->frame_step(e.time().unscaled_delta);
  });
  // A full-screen ad on screen is in front of the whole game; its own clock runs while the
  // game stands still (what it delivers meanwhile waits for the game's next frame).
  engine_.device().set_screen_cover({[this] {
                                       // An SDK that is not a LocalAdsSdk, or none at all, never
                                       // reports a cover.
                                       auto* local = dynamic_cast<LocalAdsSdk*>(sdk_.get());
                                       return local && local->presentation().has_value();
                                     },
                                     [this](double dt) {
                                       if (auto* local = dynamic_cast<LocalAdsSdk*>(sdk_.get()))
                                         local->pass_time(dt);
                                     }});
}

AdsSdkService::~AdsSdkService() {
  // The cover's callbacks capture this and read sdk_, so they go before the SDK does.
  engine_.device().set_screen_cover({});
  engine_.remove_system(system_);
  sdk_.reset();
}

void AdsSdkService::set_sdk(std::unique_ptr<MobileAdsSdk> sdk) {
  sdk_ = std::move(sdk);
}

MobileAdsSdk* find_ads_sdk(const Engine& engine) {
  auto* s = engine.find_service<AdsSdkService>();
  return s ? s->sdk() : nullptr;
}

ScriptedAdsSdk* find_scripted_ads_sdk(const Engine& engine) {
  return dynamic_cast<ScriptedAdsSdk*>(find_ads_sdk(engine));
}

SimulatedAdNetwork* find_simulated_ad_network(const Engine& engine) {
  return dynamic_cast<SimulatedAdNetwork*>(find_ads_sdk(engine));
}

ScriptedAdsSdk& use_scripted_ads_sdk(Engine& engine) {
  auto sdk = std::make_unique<ScriptedAdsSdk>();
  // Taken before the pointer is moved away; it stays valid until the next set_sdk or the end of
  // the service.
  ScriptedAdsSdk& out = *sdk;
  engine.service<AdsSdkService>().set_sdk(std::move(sdk));
  return out;
}

SimulatedAdNetwork& use_simulated_ad_network(Engine& engine, SimulatedNetworkConfig config) {
  auto sdk = std::make_unique<SimulatedAdNetwork>(std::move(config));
  SimulatedAdNetwork& out = *sdk;
  engine.service<AdsSdkService>().set_sdk(std::move(sdk));
  return out;
}

}  // namespace rr

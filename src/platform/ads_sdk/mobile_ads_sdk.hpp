// The advertising SDK as the game sees it: start-up with per-adapter status, ad objects per ad
// unit, banner sizes and the run-on-main-thread queue. Implementations: the scripted SDK (tests and
// scenarios), the simulated ad network (the playable game); an adapter to a real mobile SDK would
// be a third.
//
// Threading contract: every operation except SdkRunOnMainThread is called on the engine's main
// thread. Completions and ad object events may arrive on any thread; whoever receives them hands
// its work to SdkRunOnMainThread, which is safe from any thread. frame_step runs once per frame on
// the main thread (installed by AdsSdkService at Stage::MainThreadQueue) and drains the queue.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads_sdk/sdk_adapter_status.hpp"
#include "platform/ads_sdk/sdk_banner.hpp"
#include "platform/ads_sdk/sdk_banner_position.hpp"
#include "platform/ads_sdk/sdk_banner_size.hpp"
#include "platform/ads_sdk/sdk_interstitial.hpp"
#include "platform/ads_sdk/sdk_load_failure.hpp"
#include "platform/ads_sdk/sdk_main_thread_queue.hpp"
#include "platform/ads_sdk/sdk_request.hpp"
#include "platform/ads_sdk/sdk_rewarded.hpp"
#include "platform/ads_sdk/sdk_rewarded_interstitial.hpp"

namespace rr {

class MobileAdsSdk {
 public:
  using InitCompletion = std::function<void(const SdkAdapterStatusMap&)>;
  // Exactly one of the two is set.
  using RewardedInterstitialLoaded =
      std::function<void(std::shared_ptr<SdkRewardedInterstitial>, std::optional<SdkLoadFailure>)>;

  MobileAdsSdk();
  virtual ~MobileAdsSdk() = default;
  MobileAdsSdk(const MobileAdsSdk&) = delete;
  MobileAdsSdk& operator=(const MobileAdsSdk&) = delete;

  // Starts the SDK and its mediation adapters; `on_complete` is called once, on any thread.
  virtual void SdkInitialize(InitCompletion on_complete) = 0;
  virtual std::shared_ptr<SdkInterstitial> CreateInterstitial(const std::string& ad_unit_id) = 0;
  virtual std::shared_ptr<SdkRewarded> CreateRewarded(const std::string& ad_unit_id) = 0;
  virtual std::shared_ptr<SdkBanner> CreateBanner(const std::string& ad_unit_id, SdkBannerSize size,
                                                  SdkBannerPosition position) = 0;
  // Requests a rewarded interstitial; `on_loaded` is called once, on any thread.
  virtual void LoadRewardedInterstitial(const std::string& ad_unit_id, const SdkRequest& request,
                                        RewardedInterstitialLoaded on_loaded) = 0;

  // A full-width (kSdkFullWidth) or given-width adaptive size for the current orientation.
  SdkBannerSize SdkAdaptiveBannerSize(int32_t width) const;
  SdkBannerSize smart_banner() const;
  // The screen in density-independent pixels; the front end keeps it current.
  void set_screen_size(int32_t width, int32_t height);

  // Safe from any thread.
  void SdkRunOnMainThread(SdkMainThreadQueue::Action action) { queue_->post(std::move(action)); }
  // For handlers that outlive a call: keeps the queue alive on its own.
  const std::shared_ptr<SdkMainThreadQueue>& main_thread_queue() const { return queue_; }

  // Once per frame, main thread: the SDK's own per-frame work, then the queued actions in order.
  // Returns how many actions ran.
  size_t frame_step(double unscaled_dt);

 protected:
  // Runs before the queue is drained: a local implementation advances its clock and lets its own
  // threads deliver what is due, so that a frame sees every event raised before it.
  virtual void before_drain(double unscaled_dt) { (void)unscaled_dt; }

 private:
  std::shared_ptr<SdkMainThreadQueue> queue_;
  int32_t screen_width_ = 1280;
  int32_t screen_height_ = 720;
};

}  // namespace rr

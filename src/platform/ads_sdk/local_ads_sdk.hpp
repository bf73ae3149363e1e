// The SDK behind the scripted SDK and the simulated ad network: ad objects that answer from a
// policy (what fills, after how long, how long a shown ad stays up), events raised on the SDK's
// own worker thread, and a clock that advances with the frames, so a run replays exactly.
//
// Threading contract: as MobileAdsSdk. Every call, including the presentation commands below, is
// made on the main thread. Deliveries fall due on the frame clock; before the main-thread queue is
// drained, the due events are raised on the worker thread and the frame waits until they have
// been raised, so a frame handles every event that fell due before it, in the order raised.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads_sdk/local_ad_format.hpp"
#include "platform/ads_sdk/mobile_ads_sdk.hpp"

namespace rr {

// Decides what the local network does. Called on the main thread only.
class LocalAdPolicy {
 public:
  virtual ~LocalAdPolicy() = default;
  virtual LocalAnswer answer(LocalAdFormat format, const std::string& ad_unit_id) = 0;
  // Seconds until the answer arrives.
  virtual double latency(LocalAdFormat format, const std::string& ad_unit_id) {
    (void)format;
    (void)ad_unit_id;
    return 0;
  }
  // Seconds a shown full-screen ad stays up before it finishes by itself; none: until told.
  virtual std::optional<double> show_seconds(LocalAdFormat format, const std::string& ad_unit_id) {
    (void)format;
    (void)ad_unit_id;
    return std::nullopt;
  }
  virtual double init_seconds() { return 0; }
};

class LocalAdsSdk : public MobileAdsSdk {
 public:
  // The full-screen ad on screen.
  struct Presentation {
    LocalAdFormat format;
    std::string ad_unit_id;
    double shown_seconds = 0;        // how long it has been up
    std::optional<double> duration;  // when it finishes by itself
    bool rewarded = false;           // earning applies to it
    bool reward_earned = false;
  };
  // A banner view that has not been destroyed, in creation order.
  struct BannerView {
    std::string ad_unit_id;
    SdkBannerSize size;
    SdkBannerPosition position;
    bool visible = false;
    bool loaded = false;
  };

  explicit LocalAdsSdk(std::shared_ptr<LocalAdPolicy> policy);
  ~LocalAdsSdk() override;

  void SdkInitialize(InitCompletion on_complete) override;
  std::shared_ptr<SdkInterstitial> CreateInterstitial(const std::string& ad_unit_id) override;
  std::shared_ptr<SdkRewarded> CreateRewarded(const std::string& ad_unit_id) override;
  std::shared_ptr<SdkBanner> CreateBanner(const std::string& ad_unit_id, SdkBannerSize size,
                                          SdkBannerPosition position) override;
  void LoadRewardedInterstitial(const std::string& ad_unit_id, const SdkRequest& request,
                                RewardedInterstitialLoaded on_loaded) override;

  // The adapter map that SdkInitialize reports.
  void set_adapters(SdkAdapterStatusMap adapters);
  const SdkAdapterStatusMap& adapters() const;

  // The user watched enough of the rewarded ad on screen. False when no rewarded ad is up or it
  // has already earned.
  bool earn_reward();
  // The user closed the ad on screen. False when none is up.
  bool close_presented();
  // The next Show fails to present with `failure_text` instead of opening.
  void fail_next_show(std::string failure_text);

  std::optional<Presentation> presentation() const;
  // Lets `dt` seconds of the SDK's own time pass outside a frame (the game stands still under
  // the ad): what falls due is raised, and what it posts waits for the next drain.
  void pass_time(double dt);
  std::vector<BannerView> banner_views() const;
  const std::vector<LocalAdRequest>& requests() const;

  struct Core;

 protected:
  void before_drain(double unscaled_dt) override;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace rr

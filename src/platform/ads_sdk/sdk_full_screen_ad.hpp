// What the interstitial and the rewarded ad objects share: one ad unit, an asynchronous load, a
// show that presents the loaded ad full-screen, and the events of both. Load, IsLoaded, Show and
// Destroy are called on the main thread; the events are raised on the SDK's threads (see
// sdk_event.hpp).
#pragma once

#include <string>

#include "platform/ads_sdk/sdk_event.hpp"
#include "platform/ads_sdk/sdk_load_failure.hpp"
#include "platform/ads_sdk/sdk_request.hpp"

namespace rr {

class SdkFullScreenAd {
 public:
  explicit SdkFullScreenAd(std::string ad_unit_id) : ad_unit_id_(std::move(ad_unit_id)) {}
  virtual ~SdkFullScreenAd() = default;
  SdkFullScreenAd(const SdkFullScreenAd&) = delete;
  SdkFullScreenAd& operator=(const SdkFullScreenAd&) = delete;

  // Asynchronous: answers later with exactly one of Loaded or FailedToLoad.
  virtual void Load(const SdkRequest& request) = 0;
  // True while the object holds a received ad that has not been shown.
  virtual bool IsLoaded() const = 0;
  // Presents a loaded ad: Opening, later Closed; or FailedToShow.
  virtual void Show() = 0;
  // Releases the object; nothing is raised on it afterwards.
  virtual void Destroy() = 0;

  const std::string& ad_unit_id() const { return ad_unit_id_; }

  SdkEvent<> Loaded;
  SdkEvent<const SdkLoadFailure&> FailedToLoad;
  SdkEvent<> Opening;
  SdkEvent<const SdkLoadFailure&> FailedToShow;
  SdkEvent<> Closed;

 private:
  std::string ad_unit_id_;
};

}  // namespace rr

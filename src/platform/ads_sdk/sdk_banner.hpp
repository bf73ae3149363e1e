// A banner view for one ad unit, at a screen anchor. Calls on the main thread; events on the SDK's
// threads. A view is created visible; Hide and Show change only its visibility.
#pragma once

#include <string>

#include "platform/ads_sdk/sdk_ad_value.hpp"
#include "platform/ads_sdk/sdk_banner_position.hpp"
#include "platform/ads_sdk/sdk_banner_size.hpp"
#include "platform/ads_sdk/sdk_event.hpp"
#include "platform/ads_sdk/sdk_load_failure.hpp"
#include "platform/ads_sdk/sdk_request.hpp"

namespace rr {

class SdkBanner {
 public:
  SdkBanner(std::string ad_unit_id, SdkBannerSize size)
      : ad_unit_id_(std::move(ad_unit_id)), size_(size) {}
  virtual ~SdkBanner() = default;
  SdkBanner(const SdkBanner&) = delete;
  SdkBanner& operator=(const SdkBanner&) = delete;

  virtual void Load(const SdkRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  virtual void SetPosition(SdkBannerPosition position) = 0;

  const std::string& ad_unit_id() const { return ad_unit_id_; }
  SdkBannerSize size() const { return size_; }

  SdkEvent<> Loaded;
  SdkEvent<const SdkLoadFailure&> FailedToLoad;
  // The user opened the ad's overlay, and closed it again.
  SdkEvent<> Opening;
  SdkEvent<> Closed;
  SdkEvent<const SdkAdValue&> Paid;

 private:
  std::string ad_unit_id_;
  SdkBannerSize size_;
};

}  // namespace rr

// A format's three tier flags read and set as one: the first flag that is set names the current
// tier (H before M before L).
#pragma once

#include <optional>

#include "ads/ad_manager/admob_ads_manager.hpp"

namespace rr {

struct TierFlags {
  bool& h;
  bool& m;
  bool& l;

  std::optional<AdmobAdsManager::Tier> current() const {
    if (h) return AdmobAdsManager::Tier::H;
    if (m) return AdmobAdsManager::Tier::M;
    if (l) return AdmobAdsManager::Tier::L;
    return std::nullopt;
  }
  // The tier whose ad object answers readiness: L when neither H nor M is set.
  AdmobAdsManager::Tier current_or_low() const {
    return current().value_or(AdmobAdsManager::Tier::L);
  }
  bool is_set(AdmobAdsManager::Tier t) const {
    return t == AdmobAdsManager::Tier::H ? h : (t == AdmobAdsManager::Tier::M ? m : l);
  }
  void only(AdmobAdsManager::Tier t) {
    h = t == AdmobAdsManager::Tier::H;
    m = t == AdmobAdsManager::Tier::M;
    l = t == AdmobAdsManager::Tier::L;
  }
};

inline int tier_index(AdmobAdsManager::Tier t) {
  return static_cast<int>(t);
}

}  // namespace rr

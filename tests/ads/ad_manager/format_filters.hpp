// Picks one format's lines and events out of everything the ad layer wrote.
#pragma once

#include <string>
#include <vector>

#include "ads/analytics/admob_ga_events.hpp"

namespace rr::testing_ads {

enum class Fmt { Iad, Vad, Rad, Riad, Banner, Other };

// By the member's name: the enumeration groups its members by format.
inline Fmt format_of(AdmobGAEvents e) {
  const std::string n = admob_ga_event_name(e);
  auto has = [&](const char* w) { return n.find(w) != std::string::npos; };
  if (has("Banner") || has("SmallBannerOflline")) return Fmt::Banner;
  if (has("RewardedInterstitial")) return Fmt::Riad;
  if (has("Rewarded") || has("RewardOFline")) return Fmt::Rad;
  if (has("Video")) return Fmt::Vad;
  if (has("Interstitial") || has("Interstial")) return Fmt::Iad;
  return Fmt::Other;
}

inline std::vector<AdmobGAEvents> only(Fmt f, const std::vector<AdmobGAEvents>& all) {
  std::vector<AdmobGAEvents> out;
  for (AdmobGAEvents e : all)
    if (format_of(e) == f) out.push_back(e);
  return out;
}

// Lines holding any of the words.
inline std::vector<std::string> only(const std::vector<std::string>& words,
                                     const std::vector<std::string>& all) {
  std::vector<std::string> out;
  for (const std::string& l : all) {
    for (const std::string& w : words) {
      if (l.find(w) != std::string::npos) {
        out.push_back(l);
        break;
      }
    }
  }
  return out;
}

}  // namespace rr::testing_ads

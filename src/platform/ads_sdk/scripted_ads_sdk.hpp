// The SDK of tests and scenarios: every answer comes from the script. Per ad kind and ad unit a
// queue of answers is used first, then the default answer (a fill unless set otherwise). Answers
// arrive at the next frame; a shown full-screen ad stays up until the script earns or closes it.
// Threading contract: as LocalAdsSdk (every call on the main thread).
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/ads_sdk/local_ads_sdk.hpp"

namespace rr {

class ScriptedAdsSdk : public LocalAdsSdk {
 public:
  // The failure text when the script gives none.
  static constexpr const char* kDefaultFailureText = "No fill.";
  // The one adapter reported when the script names none.
  static constexpr const char* kDefaultAdapterName = "MobileAdsNetworkAdapter";
  static constexpr const char* kDefaultAdapterDescription = "Ready";

  ScriptedAdsSdk();

  // Appends an answer for the next unanswered request of this kind and ad unit.
  void push_answer(LocalAdFormat format, const std::string& ad_unit_id, LocalAnswer answer);
  void set_default_answer(LocalAnswer answer);
  size_t queued_answers(LocalAdFormat format, const std::string& ad_unit_id) const;
  // The first scripted adapter replaces the default one; later ones are appended in order.
  void add_adapter(const std::string& class_name, SdkAdapterStatus status);

 private:
  class Script;
  explicit ScriptedAdsSdk(std::shared_ptr<Script> script);
  std::shared_ptr<Script> script_;
  bool adapters_scripted_ = false;
};

}  // namespace rr

// The privacy panel's handler: the policy link opens the policy in the game (its web page where
// the scene has no reader); accepting stores the consent, starts advertising and opens the main
// menu 8 s later.
#pragma once

#include <string>

#include "ads/mediation/mediation_handler.hpp"
#include "flow/boot/policy_reader.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/handles.hpp"

namespace rr {

class PrivacyListener : public ComponentOf<PrivacyListener> {
 public:
  static constexpr const char* kTypeName = "PrivacyListener";
  static void describe(TypeBuilder<PrivacyListener>& t);

  static constexpr float kMenuDelay = 8.0f;

  ObjectRef LoadingImage;
  Ref<MediationHandler> handler;
  std::string privacy_policy_url;  // PrivacyPolicyUrl from data/flow/links.json
  Ref<PolicyReader> reader;        // the policy shipped with the game

  void awake() override;
  void PolicyLink();
  void AcceptPolicy();
  void LoadMenu();
};

}  // namespace rr

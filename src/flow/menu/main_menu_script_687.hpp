// The main menu's controller: Play (an advertising break, then the garage), the stand-alone
// advertising break, the panels, quitting and the three outside links.
//
// A break covers the screen with ShowingADImage and hides the small banner at once, shows a
// loaded interstitial 1.5 s later and goes on 3.0 s after the press.
#pragma once

#include <string>

#include "ads/mediation/mediation_handler.hpp"
#include "flow/boot/policy_reader.hpp"
#include "platform/engine/audio.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/handles.hpp"

namespace rr {

class MainMenuScript_687 : public ComponentOf<MainMenuScript_687> {
 public:
  static constexpr const char* kTypeName = "MainMenuScript_687";
  static void describe(TypeBuilder<MainMenuScript_687>& t);

  static constexpr float kShowAdDelay = 1.5f;
  static constexpr float kBreakLength = 3.0f;

  ObjectRef WatchVideo;
  ObjectRef loadingpanel;
  Ref<AudioSource> Gamesounds;
  Ref<MediationHandler> handler;
  ObjectRef ShowingADImage;
  // Declared for the scene; the panels are toggled through EnableMenu.
  ObjectRef settingsPanel;
  ObjectRef exitPanel;

  // From data/flow/links.json.
  std::string DeveloperPageUrl;
  std::string StorePageUrl;
  std::string PrivacyPolicyUrl;
  Ref<PolicyReader> policy_reader;  // the policy shipped with the game, read on screen

  void awake() override;
  void start() override;

  void Play();
  void ShowingAdImageFunction();
  void LoadIAD();
  void ShowIAD();
  void OffShowIAD();
  void OffShowIADPlay();
  void EnableMenu(ObjectRef menu);
  void shop();
  void No();
  void YesExit();
  void MoreApps();
  void RateUs();
  void PrivacyPolicy();
};

}  // namespace rr

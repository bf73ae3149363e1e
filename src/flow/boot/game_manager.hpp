// The boot scene's manager: on the first run it shows the privacy panel and waits; on every later
// run it starts advertising and opens the main menu 8 s after the scene starts.
#pragma once

#include "ads/mediation/mediation_handler.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/handles.hpp"

namespace rr {

class GameManager : public ComponentOf<GameManager> {
 public:
  static constexpr const char* kTypeName = "GameManager";
  static void describe(TypeBuilder<GameManager>& t);

  static constexpr const char* kFirstRunLine = "FirstTimeInGame...";
  static constexpr const char* kLaterRunLine = "SecondTimeInGame...";
  static constexpr float kMenuDelay = 8.0f;

  Ref<MediationHandler> handler;
  ObjectRef PrivacyPolicyPanel;

  void awake() override;
  void start() override;
  // Opens the main menu (scene-list position 1); reached through the timed call.
  void LoadMenu();
};

}  // namespace rr

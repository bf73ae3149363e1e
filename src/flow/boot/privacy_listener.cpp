/*
 * Handles the two choices on the privacy panel, reading the policy or accepting it. Accepting
 * writes the preference that GameManager tests at start, which is how later runs skip the panel.
 */
#include "flow/boot/privacy_listener.hpp"

#include "ads/mediation/mediation_lookup.hpp"
#include "flow/ui/widgets.hpp"
#include "progress/preference_keys.hpp"
#include "progress/scene_names.hpp"

namespace rr {

void PrivacyListener::describe(TypeBuilder<PrivacyListener>& t) {
  t.op("PolicyLink", &PrivacyListener::PolicyLink)
      .op("AcceptPolicy", &PrivacyListener::AcceptPolicy)
      .op("LoadMenu", &PrivacyListener::LoadMenu)
      .field("LoadingImage", &PrivacyListener::LoadingImage)
      .field("handler", &PrivacyListener::handler)
      .field("privacy_policy_url", &PrivacyListener::privacy_policy_url)
      .field("reader", &PrivacyListener::reader);
}

void PrivacyListener::awake() {
  handler = find_mediation_handler(engine());
}

void PrivacyListener::PolicyLink() {
  // Consent is informed offline: the policy the game ships, read on its own screen.
  if (reader) {
    reader->Open();
    return;
  }
  engine().device().open_url(privacy_policy_url, "the privacy policy");
}

void PrivacyListener::AcceptPolicy() {
  flow::set_shown(LoadingImage, true);
  // The value has to be 1: GameManager goes on to the menu for exactly that and shows the panel
  // again for 0.
  engine().prefs().set_int(keys::kFirstTimeInGame, 1);
  // GameManager::start returned before its own Init and menu timer on a run that shows the panel,
  // so both are started here.
  if (handler) handler->Init();
  invoke("LoadMenu", kMenuDelay);
}

void PrivacyListener::LoadMenu() {
  engine().load_scene(scenes::kMainMenuIndex);
}

}  // namespace rr

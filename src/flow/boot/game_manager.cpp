/*
 * Reads the stored consent value when the boot scene starts and either shows the privacy panel or
 * schedules the main menu. The mediation handler is looked up in awake, so start already has it
 * when it runs.
 */
#include "flow/boot/game_manager.hpp"

#include "ads/mediation/mediation_lookup.hpp"
#include "flow/ui/widgets.hpp"
#include "platform/engine/log.hpp"
#include "progress/preference_keys.hpp"
#include "progress/scene_names.hpp"

namespace rr {

void GameManager::describe(TypeBuilder<GameManager>& t) {
  t.op("LoadMenu", &GameManager::LoadMenu)
      .field("handler", &GameManager::handler)
      .field("PrivacyPolicyPanel", &GameManager::PrivacyPolicyPanel);
}

void GameManager::awake() {
  handler = find_mediation_handler(engine());
}

void GameManager::start() {
  int32_t consent = engine().prefs().get_int(keys::kFirstTimeInGame);
  if (consent == 0) {
    Log::info(kFirstRunLine);
    flow::set_shown(PrivacyPolicyPanel, true);
    return;
  }
  // Only 0 and 1 are ever written; any other value leaves the boot scene waiting.
  if (consent != 1) return;
  Log::info(kLaterRunLine);
  if (handler) handler->Init();
  // The string is the name that describe registers for the method, so a rename has to touch both.
  invoke("LoadMenu", kMenuDelay);
}

void GameManager::LoadMenu() {
  engine().load_scene(scenes::kMainMenuIndex);
}

}  // namespace rr

/*
 * Freezes a match under its result dialog, then leaves it for a reload of the running scene or for
 * the main menu.
 */
#include "hud/result_dialog.hpp"

#include "hud/ad_break.hpp"
#include "hud/loading_fade.hpp"
#include "hud/vehicle_controls.hpp"
#include "platform/engine/engine.hpp"
#include "platform/tween/tween_kit.hpp"
#include "progress/scene_names.hpp"

namespace rr {

void freeze_under_result(Engine& engine, CustomGameManager& counters) {
  switch_player_control_off(engine);
  engine.audio().set_global_volume(0);
  counters.checkPoints = 0;
  counters.destroyedCars = 0;
  // The clock stays stopped under the dialog; UIManager_687::start sets the scale back to 1 when a
  // match's HUD starts.
  engine.set_time_scale(0);
}

void leave_result(Engine& engine, ObjectRef cover, MediationHandler* ads, ObjectRef loading,
                  bool reload) {
  end_ad_break(cover, ads);
  CustomGameManager& counters = CustomGameManager::Instance();
  counters.checkPoints = 0;
  counters.destroyedCars = 0;
  // Without a loading object the scene changes with no fade.
  if (loading) {
    loading->set_active(true);
    TweenKit::of(engine).fade(loading, 1, kLoadingFadeSeconds);
  }
  engine.audio().set_global_volume(1);
  if (reload)
    engine.load_scene(engine.active_scene_name());
  else
    engine.load_scene(scenes::kMainMenu);
}

}  // namespace rr

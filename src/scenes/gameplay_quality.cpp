/*
 * Creates an object with the settings check and hands it the two emitters, which the caller must
 * have created beforehand.
 */
#include "scenes/gameplay_quality.hpp"

#include "flow/settings/check_quality_settings_on_game_play.hpp"
#include "platform/engine/engine.hpp"

namespace rr {

void add_gameplay_quality_check(Engine& engine, ObjectRef sound, ObjectRef music) {
  ObjectRef o = engine.create_object("CheckQualitySettingsOnGamePlay");
  auto& check = o->add_component<CheckQualitySettingsOnGamePlay>();
  check.soundSource = sound;
  check.musicSource = music;
}

}  // namespace rr

/*
 * Reads the two stored volumes once, in start(), and sets them on the match's audio sources; later
 * changes to the preferences are not followed here.
 */
#include "flow/settings/check_quality_settings_on_game_play.hpp"

#include "flow/settings/stored_volume.hpp"
#include "platform/engine/audio.hpp"
#include "platform/engine/engine.hpp"
#include "progress/preference_keys.hpp"

namespace rr {
namespace {

// Does nothing when the holder is empty or gone, or carries no AudioSource, so either source may
// be left out of a scene.
void apply(ObjectRef holder, float volume) {
  GameObject* g = holder.get();
  if (!g) return;
  if (auto* source = g->get_component<AudioSource>()) source->set_volume(volume);
}

}  // namespace

void CheckQualitySettingsOnGamePlay::describe(TypeBuilder<CheckQualitySettingsOnGamePlay>& t) {
  t.field("soundSource", &CheckQualitySettingsOnGamePlay::soundSource)
      .field("musicSource", &CheckQualitySettingsOnGamePlay::musicSource);
}

void CheckQualitySettingsOnGamePlay::start() {
  const PreferenceStore& prefs = engine().prefs();
  apply(soundSource, stored_volume(prefs, keys::kSound));
  apply(musicSource, stored_volume(prefs, keys::kMusic));
}

}  // namespace rr

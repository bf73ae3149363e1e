/*
 * Applies each settings change to the running game and stores it in the preferences. awake()
 * records what was stored before the panel can change it, start() brings the glows, controller
 * kind and volumes in line, and CancelSettings() writes the recorded sound, music and control
 * settings back. Sound and music each use one key for two kinds of value, an integer for on/off
 * and a float for the slider, so the stored type matters as much as the number.
 */
#include "flow/settings/game_settings_manager.hpp"

#include "flow/settings/control_scheme.hpp"
#include "flow/ui/widgets.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "progress/preference_keys.hpp"

namespace rr {
namespace {

// Called before show_at(), so that at most one glow of a group is lit.
void hide_all(const std::vector<ObjectRef>& glows) {
  for (ObjectRef g : glows) flow::set_shown(g, false);
}

// An index outside the list lights nothing, which also covers a list left empty or short in the
// scene.
void show_at(const std::vector<ObjectRef>& glows, int32_t index) {
  if (index >= 0 && static_cast<size_t>(index) < glows.size())
    flow::set_shown(glows[static_cast<size_t>(index)], true);
}

}  // namespace

void GameSettingsManager::describe(TypeBuilder<GameSettingsManager>& t) {
  t.op("SetControls", &GameSettingsManager::SetControls)
      .op("SetSound", &GameSettingsManager::SetSound)
      .op("SetMusic", &GameSettingsManager::SetMusic)
      .op("SOUNDSSS", &GameSettingsManager::SOUNDSSS)
      .op("MUSICSSS", &GameSettingsManager::MUSICSSS)
      .op("CancelSettings", &GameSettingsManager::CancelSettings);
  t.field("controlsGlow", &GameSettingsManager::controlsGlow)
      .field("musicglow", &GameSettingsManager::musicglow)
      .field("soundsGlow", &GameSettingsManager::soundsGlow)
      .field("soundEmitter", &GameSettingsManager::soundEmitter)
      .field("musicEmitter", &GameSettingsManager::musicEmitter)
      .field("MusicContol", &GameSettingsManager::MusicContol)
      .field("SoundsControl", &GameSettingsManager::SoundsControl)
      .field("gfxValue", &GameSettingsManager::gfxValue)
      .field("controlsValue", &GameSettingsManager::controlsValue)
      .field("soundsValue", &GameSettingsManager::soundsValue)
      .field("musicValue", &GameSettingsManager::musicValue);
}

// Has to read before any setter runs, since these values are what CancelSettings() returns to. The
// integers serve as the fallback for keys that were missing; the StoredSetting copies carry the
// type as well.
void GameSettingsManager::awake() {
  const PreferenceStore& prefs = engine().prefs();
  controlsValue = prefs.get_int(keys::kControls, 0);
  soundsValue = prefs.get_int(keys::kSound, 0);
  musicValue = prefs.get_int(keys::kMusic, 0);
  controlsStored_ = StoredSetting::read(prefs, keys::kControls);
  soundsStored_ = StoredSetting::read(prefs, keys::kSound);
  musicStored_ = StoredSetting::read(prefs, keys::kMusic);
}

void GameSettingsManager::start() {
  CheckSettings();
}

void GameSettingsManager::CheckSettings() {
  hide_all(controlsGlow);
  show_scheme(engine().prefs().get_int(keys::kControls, 0));
  // The sliders keep their scene values; those decide the menu's volumes.
  if (AudioSource* s = soundEmitter.get())
    if (Slider* slider = SoundsControl.get()) s->set_volume(slider->value());
  if (AudioSource* m = musicEmitter.get())
    if (Slider* slider = MusicContol.get()) m->set_volume(slider->value());
}

// An index outside 0 to 3, such as 4, has no controller kind: the current kind stays in force and
// no glow is lit.
void GameSettingsManager::show_scheme(int32_t index) {
  auto kind = control_scheme_of(index);
  if (!kind) return;
  apply_control_scheme(engine(), *kind);
  show_at(controlsGlow, index);
}

void GameSettingsManager::restart_music() {
  if (AudioSource* m = musicEmitter.get()) m->play();
}

void GameSettingsManager::SetControls(int32_t index) {
  restart_music();
  hide_all(controlsGlow);
  show_scheme(index);
  engine().prefs().set_int(keys::kControls, index);
}

// Index 0 is on and 1 is off. The emitter's whole object is switched rather than its volume, so
// the volume set by the slider is still there when it is switched on again.
void GameSettingsManager::set_on_off(std::vector<ObjectRef>& glows, const Ref<AudioSource>& emitter,
                                     int32_t index, const char* key) {
  hide_all(glows);
  if (index == 0 || index == 1) {
    show_at(glows, index);
    if (AudioSource* source = emitter.get()) source->game_object().set_active(index == 0);
  }
  // Shares its key with the slider: after a float 0.6, choosing "on" stores the integer 0, which
  // stored_volume() reads as full volume.
  engine().prefs().set_int(key, index);
}

void GameSettingsManager::SetSound(int32_t index) {
  set_on_off(soundsGlow, soundEmitter, index, keys::kSound);
}

void GameSettingsManager::SetMusic(int32_t index) {
  set_on_off(musicglow, musicEmitter, index, keys::kMusic);
}

// Reads the slider object handed in, not SoundsControl. An empty reference or an object without a
// Slider changes neither the volume nor the preference.
void GameSettingsManager::SOUNDSSS(ObjectRef slider) {
  Slider* s = slider ? slider->get_component<Slider>() : nullptr;
  if (!s) {
    Log::info("GameSettingsManager.SOUNDSSS: no slider given; nothing changed");
    return;
  }
  if (AudioSource* e = soundEmitter.get()) e->set_volume(s->value());
  // Must be stored as a float: 1.0 is full volume, while the integer 1 means off.
  engine().prefs().set_float(keys::kSound, s->value());
}

void GameSettingsManager::MUSICSSS(ObjectRef slider) {
  Slider* s = slider ? slider->get_component<Slider>() : nullptr;
  if (!s) {
    Log::info("GameSettingsManager.MUSICSSS: no slider given; nothing changed");
    return;
  }
  if (AudioSource* e = musicEmitter.get()) e->set_volume(s->value());
  engine().prefs().set_float(keys::kMusic, s->value());
}

// Writes preferences only; glows, emitter volumes and the controller kind are not touched here.
void GameSettingsManager::CancelSettings() {
  restart_music();
  PreferenceStore& prefs = engine().prefs();
  prefs.set_int(keys::kGraphics, gfxValue);
  // Exactly as stored, not as the integers above: a float volume read as an integer would come
  // back as 0 or 1, and 1 reads as "off".
  controlsStored_.write_back(prefs, keys::kControls, controlsValue);
  // If the key was missing at creation, soundsValue is 0 and the integer 0, "on", is written.
  soundsStored_.write_back(prefs, keys::kSound, soundsValue);
  musicStored_.write_back(prefs, keys::kMusic, musicValue);
}

}  // namespace rr

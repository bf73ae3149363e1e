// The front end's part in the sound: engine hums pitched by their car's speed (the player's car
// hums even when the game gave it no emitter), a crash when the player's car stops hard, a boom
// for every new explosion without a sound of its own, a two-tone horn when a train's warning comes
// on, and the click of pressed buttons. Every
// sound follows the settings' sound-effects and music volumes (and "Sound" off), its own too.
#pragma once

#include "app/audio/audio_mixer.hpp"
#include "app/audio/explosion_watch.hpp"

namespace rr {
class Engine;
}

namespace rr::app {

class MatchWatch;

class SoundDirector {
 public:
  explicit SoundDirector(AudioMixer& mixer) : mixer_(mixer) {}
  // Once per frame on the main thread, after the engine's frame.
  void update(Engine& engine);
  void click() { mixer_.play_ui(ClipKind::Click, 0.6f); }
  // Once per frame after `watch` has seen it: the horn sounds as the match tells that a train's
  // warning came on, with the warning on screen, once for each approach.
  void announce_train(const MatchWatch& watch);

  // The emitter id the front end uses for the player's own hum.
  static ComponentId own_hum_id() { return {0xffffffffu, 1}; }

 private:
  void apply_settings_volumes(Engine& engine);
  AudioMixer& mixer_;
  ExplosionWatch explosions_;
  bool own_hum_ = false;
  float last_speed_ = 0;
  double crash_quiet_until_ = 0;
  int train_warnings_ = 0;  // the watch's count when last announced
};

}  // namespace rr::app

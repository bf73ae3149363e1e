// The game's mixer, behind the engine's AudioBackend: one looping or single voice per emitter
// plus any number of one-shots, each at its emitter's volume, all under the global volume, and
// a pitch per emitter (the engine hum follows its car's speed).
//
// Threads: the AudioBackend calls, set_pitch and hum come from the main thread; mix() runs on
// the audio device's thread. Both sides take one short lock; clips are shared read-only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/audio/clip_synth.hpp"
#include "platform/engine/audio.hpp"

namespace rr::app {

class AudioMixer : public AudioBackend {
 public:
  AudioMixer();

  void play(ComponentId source, const std::string& clip, float volume, bool loop) override;
  void play_one_shot(ComponentId source, const std::string& clip, float volume) override;
  void stop(ComponentId source) override;
  void set_volume(ComponentId source, float volume) override;
  void set_global_volume(float volume) override;
  // The player's master volume over everything, the engine's global volume included (0 … 1).
  void set_master_volume(float volume);
  // The settings' sound-effects and music volumes over every voice of their kind (music: the
  // music loop; effects: every other clip, the front end's own sounds included), except the
  // voices of the emitters in `set_by_game`, whose volume the game itself sets from them.
  void set_kind_volumes(float effects, float music, std::vector<ComponentId> set_by_game);

  // Pitch of the emitter's voices (1 = as synthesised).
  void set_pitch(ComponentId source, float pitch);
  // The clip name the emitter is playing, empty when none (the app finds engine hums by it).
  std::string playing_clip(ComponentId source) const;
  // A sound of the front end itself (the UI click), not tied to an emitter.
  void play_ui(ClipKind kind, float volume);
  // Whether a voice of `kind` has not yet played to its end.
  bool sounding(ClipKind kind) const;

  // Adds `frames` stereo frames at kSampleRate into `out` (interleaved, zeroed first).
  void mix(float* out, int frames);
  size_t voice_count() const;

 private:
  using Clip = std::shared_ptr<const std::vector<float>>;
  struct Voice {
    uint64_t source = 0;
    std::string clip_name;
    Clip clip;
    double pos = 0;
    float volume = 1;
    bool loop = false;
    bool main = false;  // the emitter's own voice (play), not a one-shot
    bool music = false;
  };
  float kind_gain(const Voice& v) const;
  Clip clip(ClipKind kind);
  static uint64_t key(ComponentId id) {
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
  }

  mutable std::mutex mutex_;
  std::map<ClipKind, Clip> clips_;
  std::vector<Voice> voices_;
  std::map<uint64_t, float> pitch_;
  float global_ = 1;
  float master_ = 1;
  float effects_ = 1, music_ = 1;
  std::vector<uint64_t> set_by_game_;
};

}  // namespace rr::app

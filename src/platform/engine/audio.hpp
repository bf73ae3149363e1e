// The audio model: clips by name, sound emitters on scene objects and the global volume. A backend
// (the desktop window's mixer) may listen; headless there is none and emitters only keep their
// state, ending a non-looping clip after its length.
#pragma once

#include <map>
#include <string>

#include "platform/engine/component.hpp"

namespace rr {

class AudioSource;

// Receives what the emitters do; implemented by the desktop front end.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void play(ComponentId source, const std::string& clip, float volume, bool loop) = 0;
  virtual void play_one_shot(ComponentId source, const std::string& clip, float volume) = 0;
  virtual void stop(ComponentId source) = 0;
  virtual void set_volume(ComponentId source, float volume) = 0;
  virtual void set_global_volume(float volume) = 0;
};

// One per engine (Engine::audio()).
class Audio {
 public:
  float global_volume() const { return global_volume_; }
  void set_global_volume(float v);
  // Known clips and their lengths in seconds; an unknown clip lasts 1 s.
  void define_clip(const std::string& name, float seconds) { clips_[name] = seconds; }
  float clip_length(const std::string& name) const;
  void set_backend(AudioBackend* backend) { backend_ = backend; }
  AudioBackend* backend() const { return backend_; }

 private:
  float global_volume_ = 1.0f;
  std::map<std::string, float> clips_;
  AudioBackend* backend_ = nullptr;
};

// A sound emitter. Falls silent when its object becomes inactive.
class AudioSource : public ComponentOf<AudioSource> {
 public:
  static constexpr const char* kTypeName = "AudioSource";
  static void describe(TypeBuilder<AudioSource>& t);

  std::string clip;
  bool loop = false;
  bool play_on_awake = false;

  float volume() const { return volume_; }
  void set_volume(float v);
  // Plays `clip` from its start.
  void play();
  // Plays a clip once over whatever is playing.
  void play_one_shot(const std::string& one_shot_clip, float volume_scale = 1.0f);
  void stop();
  bool is_playing() const { return playing_; }
  int plays() const { return plays_; }  // plays and one-shots started, for tests

  void on_enable() override;
  void on_disable() override;
  void update() override;

 private:
  float volume_ = 1.0f;
  bool playing_ = false;
  double ends_at_ = 0;
  int plays_ = 0;
};

}  // namespace rr

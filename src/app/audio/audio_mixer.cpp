/*
 * Mixes the playing voices into one stereo stream. Clips are synthesised once in the constructor
 * and shared by pointer, so starting a sound adds just a small record with a read position. Calls
 * from the game edit the voice list, the volumes and the pitches under the mutex; mix() takes the
 * same mutex, advances each voice, sums it and drops the finished ones. An emitter has at most one
 * main voice, which stop and volume changes act on, while its one-shots run to their end.
 */
#include "app/audio/audio_mixer.hpp"

#include <algorithm>
#include <cmath>

namespace rr::app {

namespace {
// Starting an emitter's sound above this count drops the oldest voice, whether it loops or not.
constexpr size_t kMaxVoices = 48;
}

AudioMixer::AudioMixer() {
  // Synthesise everything up front: the audio thread never waits for a clip.
  for (ClipKind k : {ClipKind::EngineHum, ClipKind::Horn, ClipKind::TrainWarning, ClipKind::Crash,
                     ClipKind::Explosion, ClipKind::Chime, ClipKind::Click, ClipKind::Reload,
                     ClipKind::MenuMusic, ClipKind::Typing})
    clips_[k] = std::make_shared<const std::vector<float>>(synth_clip(k));
}

AudioMixer::Clip AudioMixer::clip(ClipKind kind) {
  // Throws for a kind that is not in the map, so a new kind has to be added to the constructor's
  // list as well.
  return clips_.at(kind);
}

void AudioMixer::play(ComponentId source, const std::string& name, float volume, bool loop) {
  std::lock_guard lock(mutex_);
  uint64_t k = key(source);
  // A new main sound replaces the emitter's previous one; its one-shots are left to ring out.
  std::erase_if(voices_, [&](const Voice& v) { return v.source == k && v.main; });
  ClipKind kind = classify_clip(name);
  voices_.push_back({k, name, clip(kind), 0, volume, loop, true, kind == ClipKind::MenuMusic});
  if (voices_.size() > kMaxVoices) voices_.erase(voices_.begin());
}

void AudioMixer::play_one_shot(ComponentId source, const std::string& name, float volume) {
  std::lock_guard lock(mutex_);
  ClipKind kind = classify_clip(name);
  voices_.push_back(
      {key(source), name, clip(kind), 0, volume, false, false, kind == ClipKind::MenuMusic});
  if (voices_.size() > kMaxVoices) voices_.erase(voices_.begin());
}

void AudioMixer::play_ui(ClipKind kind, float volume) {
  std::lock_guard lock(mutex_);
  // Not a main voice, so stop() and set_volume() pass it by.
  voices_.push_back({0, "ui", clip(kind), 0, volume, false, false, false});
}

void AudioMixer::stop(ComponentId source) {
  std::lock_guard lock(mutex_);
  uint64_t k = key(source);
  std::erase_if(voices_, [&](const Voice& v) { return v.source == k && v.main; });
}

void AudioMixer::set_volume(ComponentId source, float volume) {
  std::lock_guard lock(mutex_);
  uint64_t k = key(source);
  for (Voice& v : voices_)
    if (v.source == k && v.main) v.volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::set_global_volume(float volume) {
  std::lock_guard lock(mutex_);
  global_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::set_master_volume(float volume) {
  std::lock_guard lock(mutex_);
  master_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::set_kind_volumes(float effects, float music,
                                  std::vector<ComponentId> set_by_game) {
  // The keys are built before the lock is taken, so the audio thread does not wait for these
  // allocations.
  std::vector<uint64_t> keys;
  for (ComponentId id : set_by_game) keys.push_back(key(id));
  std::lock_guard lock(mutex_);
  effects_ = std::clamp(effects, 0.0f, 1.0f);
  music_ = std::clamp(music, 0.0f, 1.0f);
  set_by_game_ = std::move(keys);
}

float AudioMixer::kind_gain(const Voice& v) const {
  // The game has already applied the setting to these emitters. Applying it again would turn a
  // setting of 0.5 into 0.25.
  if (std::find(set_by_game_.begin(), set_by_game_.end(), v.source) != set_by_game_.end()) return 1;
  return v.music ? music_ : effects_;
}

void AudioMixer::set_pitch(ComponentId source, float pitch) {
  std::lock_guard lock(mutex_);
  // The lower bound keeps the read position moving, so a single sound always ends. The pitch stays
  // with the emitter and also applies to its one-shots and later sounds.
  pitch_[key(source)] = std::clamp(pitch, 0.1f, 8.0f);
}

std::string AudioMixer::playing_clip(ComponentId source) const {
  std::lock_guard lock(mutex_);
  uint64_t k = key(source);
  for (const Voice& v : voices_)
    if (v.source == k && v.main) return v.clip_name;
  return {};
}

bool AudioMixer::sounding(ClipKind kind) const {
  std::lock_guard lock(mutex_);
  const Clip& c = clips_.at(kind);
  // Voices of one kind share one buffer, so comparing pointers is enough to tell the kind.
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.clip == c; });
}

size_t AudioMixer::voice_count() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

void AudioMixer::mix(float* out, int frames) {
  std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    const std::vector<float>& s = *v.clip;
    if (s.empty()) continue;
    auto it = pitch_.find(v.source);
    // The step is in source samples per output frame: at pitch 2 a clip plays an octave higher in
    // half the time.
    double step = it == pitch_.end() ? 1.0 : it->second;
    float gain = v.volume * global_ * master_ * kind_gain(v);
    double len = static_cast<double>(s.size());
    for (int f = 0; f < frames; ++f) {
      if (v.pos >= len) {
        if (!v.loop) break;
        // Keeps the fraction past the end, so position 100.5 in a clip of 100 samples goes on at
        // 0.5 and the loop does not drift.
        v.pos = std::fmod(v.pos, len);
      }
      // Linear interpolation between samples; the loop wraps to its start.
      size_t i = static_cast<size_t>(v.pos);
      double frac = v.pos - static_cast<double>(i);
      // Position 10.25 gives three quarters of sample 10 and one quarter of sample 11. The modulo
      // keeps the second index in range at the last sample.
      float a = s[i], b = s[(i + 1) % s.size()];
      float x = static_cast<float>(a + (b - a) * frac) * gain;
      out[2 * f] += x;
      out[2 * f + 1] += x;
      v.pos += step;
    }
  }
  // Done after the loop because erasing inside it would invalidate the iteration. Looping voices
  // stay until they are stopped, replaced or pushed out by the voice limit.
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.pos >= v.clip->size(); });
  // A soft limit keeps many loud voices from clipping harshly.
  for (int i = 0; i < frames * 2; ++i) out[i] = std::tanh(out[i]);
}

}  // namespace rr::app

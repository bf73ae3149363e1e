/*
 * Keeps each emitter's volume, playing state and end time in the engine and passes plays, stops
 * and volume changes on to a backend when one is set. Without a backend the state still moves on,
 * because update() ends a non-looping clip by the unscaled clock, even while the time scale is 0.
 */
#include "platform/engine/audio.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"

namespace rr {

void Audio::set_global_volume(float v) {
  global_volume_ = std::clamp(v, 0.0f, 1.0f);
  if (backend_) backend_->set_global_volume(global_volume_);
}

float Audio::clip_length(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? 1.0f : it->second;
}

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
  t.op("Play", &AudioSource::play).op("Stop", &AudioSource::stop);
  t.field("clip", &AudioSource::clip).field("loop", &AudioSource::loop);
  t.property(
       "volume", [](AudioSource& s) -> Value { return s.volume(); },
       [](AudioSource& s, const Value& v) {
         // A value that does not convert to a float leaves the volume as it was and makes the
         // setter report false.
         auto f = value_as_float(v);
         if (f) s.set_volume(*f);
         return f.has_value();
       })
      .property("playing", [](AudioSource& s) -> Value { return s.is_playing(); })
      // Read-only, for scripts that check what was heard.
      .property("plays", [](AudioSource& s) -> Value { return static_cast<int32_t>(s.plays()); });
}

void AudioSource::set_volume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  if (auto* b = engine().audio().backend()) b->set_volume(id(), volume_);
}

void AudioSource::play() {
  if (!game_object().active_in_hierarchy()) return;
  playing_ = true;
  ++plays_;
  ends_at_ = engine().time().unscaled_time + engine().audio().clip_length(clip);
  if (auto* b = engine().audio().backend()) b->play(id(), clip, volume_, loop);
}

void AudioSource::play_one_shot(const std::string& one_shot_clip, float volume_scale) {
  if (!game_object().active_in_hierarchy()) return;
  // A one-shot leaves playing_ and ends_at_ alone, so is_playing() does not show it.
  ++plays_;
  if (auto* b = engine().audio().backend())
    b->play_one_shot(id(), one_shot_clip, volume_ * volume_scale);
}

void AudioSource::stop() {
  // update() clears the flag without telling the backend, so stopping a clip that has already run
  // out sends nothing.
  if (!playing_) return;
  playing_ = false;
  if (auto* b = engine().audio().backend()) b->stop(id());
}

void AudioSource::on_enable() {
  if (play_on_awake) play();
}

void AudioSource::on_disable() {
  stop();
}

void AudioSource::update() {
  if (playing_ && !loop && engine().time().unscaled_time >= ends_at_) playing_ = false;
}

}  // namespace rr

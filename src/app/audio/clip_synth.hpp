// Every sound of the game, synthesised in code: the engine hum, the train's horn, the two-tone
// horn that warns of a train before it crosses, crashes, explosions, the pickup chime, the button
// click, the reload click and the menu music loop.
// A clip name is matched to a sound by the words in it ("engine", "horn", "crash"...).
#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace rr::app {

enum class ClipKind {
  EngineHum,
  Horn,
  TrainWarning,
  Crash,
  Explosion,
  Chime,
  Click,
  Reload,
  MenuMusic,
  Typing
};

// The warning horn's two tones, low then high, each sounded twice.
inline constexpr float kWarningLowHz = 277.0f, kWarningHighHz = 349.0f;
inline constexpr float kWarningNoteSeconds = 0.42f;

inline constexpr int kSampleRate = 48000;
// The engine hum's loop has this fundamental; the mixer pitches it to follow the car's speed.
inline constexpr float kHumBaseHz = 50.0f;

ClipKind classify_clip(std::string_view name);
// Mono samples in -1..1 at kSampleRate.
std::vector<float> synth_clip(ClipKind kind);

// The hum's fundamental for a car moving at `speed` units per second (either direction).
float engine_hum_frequency(float speed);

}  // namespace rr::app

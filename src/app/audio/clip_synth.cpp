/*
 * Generates the game's sounds as mono float samples from sines, square waves and noise, with no
 * audio files. A clip name is first matched to a kind by keyword, then the kind selects a
 * generator, which allocates a silent buffer and fills it sample by sample from the time since the
 * start. Envelopes built from ramps and exponentials shape each sound. Nothing is shared between
 * calls and the noise starts from a fixed seed, so a kind yields the same samples each time.
 */
#include "app/audio/clip_synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/common/ascii_lower.hpp"

namespace rr::app {

namespace {

constexpr float kTau = 6.28318530718f;

// A xorshift generator. Its state must not be zero, since zero would repeat for ever.
struct Noise {
  uint32_t s = 0x1234567u;
  float next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // Maps the low 16 bits to -1 up to just below 1: 0 gives -1, 32768 gives 0 and 65535 gives
    // about 0.99997.
    return static_cast<float>(s & 0xffff) / 32768.0f - 1.0f;
  }
};

std::vector<float> buffer(float seconds) {
  // Filled with zeros, so a generator can skip a stretch and leave it silent. A fractional sample
  // count is cut down.
  return std::vector<float>(static_cast<size_t>(seconds * kSampleRate), 0.0f);
}

float t_of(size_t i) {
  return static_cast<float>(i) / kSampleRate;
}

// A loop of exactly one second, so every harmonic of the base completes whole cycles.
std::vector<float> engine_hum() {
  auto out = buffer(1.0f);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = t_of(i);
    // The loop joins without a click only while the base frequency is a whole number of hertz,
    // since the buffer lasts one second.
    float p = kTau * kHumBaseHz * t;
    float v = std::sin(p) + 0.4f * std::sin(2 * p + 0.3f) + 0.2f * std::sin(3 * p + 1.1f) +
              0.08f * std::sin(5 * p);
    // A slow throb of the cylinders (4 Hz: whole cycles in the loop).
    v *= 0.85f + 0.15f * std::sin(kTau * 4.0f * t);
    out[i] = 0.45f * v;
  }
  return out;
}

std::vector<float> horn() {
  auto out = buffer(1.6f);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = t_of(i);
    // Rises over 0.05 s and falls over the last 0.125 s, so the clip begins and ends near zero
    // instead of with a click.
    float env = std::min(1.0f, t * 20.0f) * std::min(1.0f, (1.6f - t) * 8.0f);
    float v = 0;
    for (float f : {311.0f, 370.0f, 466.0f}) {  // a three-chime air horn chord
      // The phase within the cycle, from 0 to 1; its first half makes the square wave +1 and its
      // second half -1.
      float ph = std::fmod(f * t, 1.0f);
      v += (ph < 0.5f ? 1.0f : -1.0f) * 0.2f + std::sin(kTau * f * t) * 0.2f;
    }
    out[i] = 0.5f * env * v;
  }
  return out;
}

// Low, high, low, high, with a breath between the notes: an air horn's two reeds, each a reedy
// mix of a square and a sine so it carries over the engines.
std::vector<float> warning_horn() {
  constexpr float kGap = 0.06f;
  constexpr int kNotes = 4;
  auto out = buffer(kNotes * (kWarningNoteSeconds + kGap));
  for (size_t i = 0; i < out.size(); ++i) {
    float t = t_of(i);
    int note = static_cast<int>(t / (kWarningNoteSeconds + kGap));
    float in_note = t - static_cast<float>(note) * (kWarningNoteSeconds + kGap);
    // The gap after each note keeps the buffer's zeros. The index test covers rounding at the very
    // end of the buffer.
    if (note >= kNotes || in_note > kWarningNoteSeconds) continue;
    float f = note % 2 == 0 ? kWarningLowHz : kWarningHighHz;
    // Fades in over 25 ms and out over 33 ms. The wave's phase follows the clip's time and not the
    // note's, so a note may start mid-cycle; the fade hides that jump.
    float env =
        std::min(1.0f, in_note * 40.0f) * std::min(1.0f, (kWarningNoteSeconds - in_note) * 30.0f);
    float ph = std::fmod(f * t, 1.0f);
    float v = (ph < 0.5f ? 1.0f : -1.0f) * 0.35f + std::sin(kTau * f * t) * 0.4f +
              std::sin(kTau * 2 * f * t) * 0.1f;
    out[i] = 0.55f * env * v;
  }
  return out;
}

std::vector<float> crash() {
  auto out = buffer(0.7f);
  Noise n;
  float low = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = t_of(i);
    float env = std::exp(-t * 7.0f);
    // A one-pole low-pass filter: the value moves 8% of the way to a new noise sample each step,
    // leaving a dull rumble. The bright part below draws its own sample, so the order of the two
    // draws affects the result.
    low += (n.next() - low) * 0.08f;
    float clang = std::sin(kTau * 180.0f * t) * std::exp(-t * 12.0f);
    out[i] = env * (0.6f * n.next() * 0.5f + 0.9f * low * 3.0f) + 0.4f * clang;
  }
  return out;
}

std::vector<float> explosion() {
  auto out = buffer(2.0f);
  Noise n;
  float low = 0, lower = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = t_of(i);
    float env = std::min(1.0f, t * 200.0f) * std::exp(-t * 2.2f);
    low += (n.next() - low) * 0.05f;
    // Filtering the filtered noise again leaves a deeper rumble, much quieter, hence its large
    // factor in the sum.
    lower += (low - lower) * 0.05f;
    // The pitch is the rate of change of the phase, 60 - 50t, so it starts at 60 Hz and has fallen
    // to 35 Hz after half a second.
    float boom = std::sin(kTau * (60.0f - 25.0f * t) * t) * std::exp(-t * 3.0f);
    // The sum can exceed full scale, so it is clamped first and then scaled, which bounds the peak
    // at 0.9.
    out[i] = std::clamp(env * (lower * 9.0f + low * 2.0f) + 0.7f * boom, -1.0f, 1.0f) * 0.9f;
  }
  return out;
}

std::vector<float> chime() {
  auto out = buffer(0.8f);
  const float notes[] = {880.0f, 1318.5f, 1760.0f};
  for (size_t i = 0; i < out.size(); ++i) {
    float t = t_of(i);
    float v = 0;
    for (int k = 0; k < 3; ++k) {
      // The notes enter at 0, 0.08 and 0.16 s and ring over each other. Timing each from its own
      // start makes its sine begin at zero.
      float start = 0.08f * static_cast<float>(k);
      if (t < start) continue;
      float u = t - start;
      v += std::sin(kTau * notes[k] * u) * std::exp(-u * 6.0f) * 0.3f;
    }
    out[i] = v;
  }
  return out;
}

std::vector<float> click(float freq, float seconds) {
  auto out = buffer(seconds);
  Noise n;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = t_of(i);
    // Falls to about 3% after 0.06 s, so in the shorter clips the length and the frequency are
    // what tell them apart.
    float env = std::exp(-t * 60.0f);
    out[i] = env * (0.5f * std::sin(kTau * freq * t) + 0.25f * n.next());
  }
  return out;
}

std::vector<float> menu_music() {
  // Eight bars of a simple loop: a bass line, a plucked arpeggio and a soft kick, 120 bpm.
  constexpr float kBeat = 0.5f;
  // Sixteen beats of half a second make 8 s, and each chord holds for four beats: t = 5.3 s is
  // beat 10, which uses chord 2.
  auto out = buffer(16 * kBeat);
  const float bass[4] = {110.0f, 87.31f, 130.81f, 98.0f};  // A2 F2 C3 G2
  const float chords[4][3] = {{220, 261.63f, 329.63f},
                              {174.61f, 220, 261.63f},
                              {261.63f, 329.63f, 392},
                              {196, 246.94f, 293.66f}};
  for (size_t i = 0; i < out.size(); ++i) {
    float t = t_of(i);
    int beat = static_cast<int>(t / kBeat);
    int bar = (beat / 4) % 4;
    float in_beat = t - static_cast<float>(beat) * kBeat;
    float v = 0.22f * std::sin(kTau * bass[bar] * t) * (0.6f + 0.4f * std::exp(-in_beat * 4));
    // The time since the last eighth note, 0.25 s apart; the pluck's decay restarts with each one.
    float eighth = std::fmod(t, kBeat * 0.5f);
    // Steps through the chord's three notes and carries on across chord changes, since 16 eighths
    // per two chords do not divide by three.
    int step = static_cast<int>(t / (kBeat * 0.5f)) % 3;
    v += 0.12f * std::sin(kTau * chords[bar][step] * 2 * t) * std::exp(-eighth * 9.0f);
    // The kick's pitch falls from 55 Hz to 0 over the half-second beat, while the decay makes it
    // fade much sooner.
    v += 0.35f * std::sin(kTau * 55.0f * in_beat * (1.0f - in_beat)) * std::exp(-in_beat * 18.0f);
    out[i] = v;
  }
  return out;
}

}  // namespace

ClipKind classify_clip(std::string_view raw) {
  const std::string n = ascii_lower(raw);
  struct Word {
    const char* word;
    ClipKind kind;
  };
  // The order of this table decides, not the position in the name: "train_crash" gives Horn
  // because "train" is listed before "crash", and "menu_click" gives MenuMusic. Put a new word
  // ahead of those it should beat.
  static const Word kWords[] = {
      {"engine", ClipKind::EngineHum}, {"motor", ClipKind::EngineHum},
      {"hum", ClipKind::EngineHum},    {"horn", ClipKind::Horn},
      {"train", ClipKind::Horn},       {"whistle", ClipKind::Horn},
      {"explo", ClipKind::Explosion},  {"blast", ClipKind::Explosion},
      {"boom", ClipKind::Explosion},   {"crash", ClipKind::Crash},
      {"hit", ClipKind::Crash},        {"collision", ClipKind::Crash},
      {"impact", ClipKind::Crash},     {"pickup", ClipKind::Chime},
      {"collect", ClipKind::Chime},    {"chime", ClipKind::Chime},
      {"coin", ClipKind::Chime},       {"reward", ClipKind::Chime},
      {"reload", ClipKind::Reload},    {"music", ClipKind::MenuMusic},
      {"menu", ClipKind::MenuMusic},   {"type", ClipKind::Typing},
      {"typing", ClipKind::Typing},    {"click", ClipKind::Click},
      {"button", ClipKind::Click},
  };
  for (const Word& w : kWords)
    if (n.find(w.word) != std::string::npos) return w.kind;
  // Names with no known word, the empty name included, still make a sound. No word leads to
  // TrainWarning, which has to be asked for by kind.
  return ClipKind::Click;
}

std::vector<float> synth_clip(ClipKind kind) {
  switch (kind) {
    case ClipKind::EngineHum:
      return engine_hum();
    case ClipKind::Horn:
      return horn();
    case ClipKind::TrainWarning:
      return warning_horn();
    case ClipKind::Crash:
      return crash();
    case ClipKind::Explosion:
      return explosion();
    case ClipKind::Chime:
      return chime();
    case ClipKind::Click:
      return click(1800.0f, 0.06f);
    case ClipKind::Reload:
      return click(700.0f, 0.12f);
    case ClipKind::Typing:
      return click(2600.0f, 0.03f);
    case ClipKind::MenuMusic:
      return menu_music();
  }
  // A value outside the enumerators gives an empty clip, which the mixer skips.
  return {};
}

float engine_hum_frequency(float speed) {
  // Reversing sounds like driving forwards, and the rise stops at a speed of 60, which adds 180
  // Hz; a speed of 20 adds 60. The result is in hertz, while the mixer's pitch is a ratio to the
  // base.
  return kHumBaseHz + 3.0f * std::min(std::fabs(speed), 60.0f);
}

}  // namespace rr::app

/*
 * Checks the game's sound by measuring samples rather than listening: loudness by root mean
 * square, pitch by Goertzel filters that test one frequency at a time. Most tests pull blocks
 * straight from an AudioMixer or a synthesised clip, with no device. One sends the mixer through
 * SdlAudioDevice into a file written by SDL's disk driver and measures what arrives there.
 * ExplosionWatch is tested apart from the mixer, by the number of new explosions that update()
 * reports for the objects in an Engine.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "app/audio/audio_mixer.hpp"
#include "app/audio/clip_synth.hpp"
#include "app/audio/explosion_watch.hpp"
#include "app/audio/sdl_audio_device.hpp"
#include "platform/engine/audio.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ui.hpp"
#include "platform/weapons/effect.hpp"

namespace rr::app {
namespace {

// Ids made up here instead of taken from a component, as the mixer uses them to tell emitters
// apart and no engine object is needed.
constexpr ComponentId kCar{7, 1};
constexpr ComponentId kRadio{8, 1};

// The strongest frequency of a mono signal between lo and hi Hz, in steps of `step` Hz.
float dominant_frequency(const std::vector<float>& x, float lo, float hi, float step) {
  // Starting below zero lets even silence, with power 0, set a result: it gives lo.
  float best_f = 0, best_p = -1;
  for (float f = lo; f <= hi; f += step) {
    // A Goertzel filter: w is the angle the wave turns per sample, and two running values replace
    // a whole Fourier transform for each frequency tried.
    double w = 2 * 3.14159265358979 * f / kSampleRate, c = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (float v : x) {
      double s0 = v + c * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    // Squared magnitude, with no root taken, since only the order of the candidates matters.
    double p = s1 * s1 + s2 * s2 - c * s1 * s2;
    if (p > best_p) best_p = static_cast<float>(p), best_f = f;
  }
  return best_f;
}

std::vector<float> left(const std::vector<float>& stereo) {
  std::vector<float> out;
  // Stereo samples are interleaved left, right, so the even indexes are the left channel.
  for (size_t i = 0; i < stereo.size(); i += 2) out.push_back(stereo[i]);
  return out;
}

std::vector<float> render(AudioMixer& m, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  // Mixes in blocks of at most 512 frames: 24000 frames make 46 full blocks and a last one of 448.
  // Offsets are doubled because a frame holds two samples.
  for (int done = 0; done < frames; done += 512)
    m.mix(out.data() + static_cast<size_t>(done) * 2, std::min(512, frames - done));
  return out;
}

float rms(const std::vector<float>& x) {
  double s = 0;
  for (float v : x) s += v * v;
  // The test for empty input keeps the division by the size from running with 0.
  return x.empty() ? 0 : static_cast<float>(std::sqrt(s / x.size()));
}

TEST(AudioMixer, emitter_and_global_volumes_scale_the_mix) {
  struct Case {
    float emitter, global;
  };
  AudioMixer ref;
  ref.play(kRadio, "menu music", 0.2f, true);
  float base = rms(render(ref, 24000));
  // Guards the comparison below: with a silent reference every expected value would be 0 and prove
  // nothing.
  ASSERT_GT(base, 0.01f);
  for (Case c : {Case{0.1f, 1}, Case{0.2f, 0.5f}, Case{0.05f, 1}}) {
    AudioMixer m;
    m.play(kRadio, "menu music", c.emitter, true);
    m.set_global_volume(c.global);
    // Rescales from the reference's volume of 0.2. An emitter at 0.1 with global 1, and one at 0.2
    // with global 0.5, must both come out at half of base.
    float expected = base * c.emitter * c.global / 0.2f;
    EXPECT_NEAR(rms(render(m, 24000)), expected, expected * 0.08f) << c.emitter << " " << c.global;
  }
  AudioMixer muted;
  muted.play(kRadio, "menu music", 1, true);
  muted.set_global_volume(0);
  // Exactly zero, with no tolerance: a muted mix leaves no residue.
  EXPECT_EQ(rms(render(muted, 4800)), 0.0f);
}

TEST(AudioMixer, a_later_volume_change_reaches_the_playing_voice_and_stop_silences_it) {
  AudioMixer m;
  m.play(kCar, "engine", 0.4f, true);
  float loud = rms(render(m, 9600));
  m.set_volume(kCar, 0.1f);
  float quiet = rms(render(m, 9600));
  // 0.1 over 0.4 is 0.25. The two stretches are different parts of the loop, hence a tolerance
  // instead of equality.
  EXPECT_NEAR(quiet / loud, 0.25f, 0.03f);
  m.stop(kCar);
  EXPECT_EQ(rms(render(m, 4800)), 0.0f);
  EXPECT_EQ(m.playing_clip(kCar), "");
}

TEST(AudioMixer, one_shots_overlap_the_emitters_clip_and_end_by_themselves) {
  AudioMixer m;
  m.play(kCar, "engine", 0.3f, true);
  m.play_one_shot(kCar, "pickup", 0.5f);
  m.play_one_shot(kCar, "crash", 0.5f);
  // The looping engine plus two one-shots: neither replaces the clip already on that emitter, nor
  // each other.
  EXPECT_EQ(m.voice_count(), 3u);
  render(m, kSampleRate * 2);  // longer than the chime and the crash
  EXPECT_EQ(m.voice_count(), 1u);
  EXPECT_EQ(m.playing_clip(kCar), "engine");
}

TEST(ClipSynth, clip_names_pick_their_sounds) {
  struct Case {
    const char* name;
    ClipKind kind;
  };
  // Matching has to cope with any case and with words inside longer names: "carCrash" is a crash,
  // "EngineLoop" an engine.
  for (Case c : {Case{"EngineLoop", ClipKind::EngineHum}, Case{"train horn", ClipKind::Horn},
                 Case{"Explosion", ClipKind::Explosion}, Case{"carCrash", ClipKind::Crash},
                 Case{"pickup_health", ClipKind::Chime}, Case{"ButtonClick", ClipKind::Click},
                 Case{"MenuMusic", ClipKind::MenuMusic}, Case{"reloaded", ClipKind::Reload}})
    EXPECT_EQ(classify_clip(c.name), c.kind) << c.name;
}

// The strength of `hz` in samples [from, to) of `clip` (Goertzel).
double tone(const std::vector<float>& clip, float hz, size_t from, size_t to) {
  double w = 2 * 3.14159265358979 * hz / kSampleRate, c = 2 * std::cos(w), s1 = 0, s2 = 0;
  for (size_t i = from; i < to && i < clip.size(); ++i) {
    double s0 = clip[i] + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  // Divided by the number of samples, so windows of different length can be compared; the range
  // must not be empty.
  return std::sqrt(s1 * s1 + s2 * s2 - c * s1 * s2) / static_cast<double>(to - from);
}

// The train's warning horn is two tones, low then high, sounded twice, unlike its own horn.
TEST(ClipSynth, the_warning_horn_alternates_two_tones_low_then_high) {
  std::vector<float> clip = synth_clip(ClipKind::TrainWarning);
  const size_t note = static_cast<size_t>(kWarningNoteSeconds * kSampleRate);
  // Longer than its four notes together, which leaves room for gaps, so the notes are located by
  // quarters of the clip rather than by note length.
  ASSERT_GT(clip.size(), 4 * note);
  const size_t period = clip.size() / 4;
  for (size_t n = 0; n < 4; ++n) {
    SCOPED_TRACE("note " + std::to_string(n));
    // Listens from 20% to 80% of each note, keeping clear of its start and end, where the tone may
    // be fading.
    size_t from = n * period + note / 5, to = n * period + note * 4 / 5;
    double low = tone(clip, kWarningLowHz, from, to), high = tone(clip, kWarningHighHz, from, to);
    // Notes 0 and 2 must be low, 1 and 3 high, each at least five times as strong as the other
    // tone.
    if (n % 2 == 0)
      EXPECT_GT(low, 5 * high) << "the low tone";
    else
      EXPECT_GT(high, 5 * low) << "the high tone";
  }
  std::vector<float> own = synth_clip(ClipKind::Horn);
  EXPECT_NE(own.size(), clip.size()) << "a sound of its own, not the train's horn again";
}

// One second of the mix recorded by SDL's disk driver: the hum sits at the frequency its car's
// speed asks for.
TEST(AudioRecording, the_recorded_engine_hum_follows_the_cars_speed) {
  // The process id keeps test processes that run at the same time from writing to one file.
  auto file = std::filesystem::temp_directory_path() /
              ("rr_audio_test_" + std::to_string(::getpid()) + ".raw");
  // SDL reads these when audio is opened, so they must be set before device.open(). A delay of 0
  // lets the disk driver write faster than real time.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  for (float speed : {0.0f, 12.0f, 30.0f}) {
    // A file left by the previous speed would satisfy the size check below at once and be measured
    // again.
    std::filesystem::remove(file);
    AudioMixer mixer;
    mixer.play(kCar, "engine", 0.5f, true);
    // Pitch is a ratio to the hum's base frequency, so the wanted frequency is divided by it.
    mixer.set_pitch(kCar, engine_hum_frequency(speed) / kHumBaseHz);
    SdlAudioDevice device(mixer);
    std::string error;
    ASSERT_TRUE(device.open(&error)) << error;
    ASSERT_STREQ(device.driver(), "disk");
    // 1.2 seconds of two-channel float samples, a little more than the one second read back.
    const std::uintmax_t want = kSampleRate * 2 * sizeof(float) * 12 / 10;
    for (int i = 0; i < 2000; ++i) {
      std::error_code ec;
      // On an error file_size returns the largest possible value, which would pass the comparison,
      // so the error code must be checked too. The loop waits about 10 seconds at most.
      if (std::filesystem::file_size(file, ec) >= want && !ec) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Closed before reading, so that the driver has finished with the file.
    device.close();
    std::ifstream in(file, std::ios::binary);
    std::vector<float> stereo(kSampleRate * 2);
    in.read(reinterpret_cast<char*>(stereo.data()),
            static_cast<std::streamsize>(stereo.size() * sizeof(float)));
    // Fewer bytes would leave zeros at the end of the buffer and spoil the measurement.
    ASSERT_EQ(in.gcount(), static_cast<std::streamsize>(stereo.size() * sizeof(float)));
    float f = dominant_frequency(left(stereo), 20, 400, 0.5f);
    EXPECT_NEAR(f, engine_hum_frequency(speed), 1.0f) << "speed " << speed;
  }
  std::filesystem::remove(file);
  // Later tests in this process that open audio get SDL's silent driver and no longer write a
  // file.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(ExplosionWatch, each_silent_explosion_booms_once_while_it_lasts) {
  Engine engine;
  ExplosionWatch watch;
  EXPECT_EQ(watch.update(engine), 0);
  // Two effects drawn by the fallbacks, one with its own emitter, one drawn as a renderable.
  ObjectRef plain = engine.create_object("Boom");
  plain->add_component<ExplosionEffect>();
  ObjectRef loud = engine.create_object("LoudBoom");
  loud->add_component<ExplosionEffect>();
  // An effect with its own AudioSource makes its own sound, so it must not be counted.
  loud->add_component<AudioSource>();
  ObjectRef mesh = engine.create_object("MeshBoom");
  mesh->add_component<Renderable>().mesh = "explosion";
  ObjectRef prop = engine.create_object("Crate");
  // A renderable whose mesh is not an explosion, to show that renderables aren't counted as such.
  prop->add_component<Renderable>().mesh = "box";
  engine.frame(1.0f / 60);
  EXPECT_EQ(watch.update(engine), 2) << "the plain effect and the explosion mesh";
  EXPECT_EQ(watch.update(engine), 0) << "seen already";
  // Gone for a frame, then back: a fresh explosion.
  plain->set_active(false);
  // This update has to run while the object is inactive: that is how the watch learns that it has
  // gone and may count it anew.
  EXPECT_EQ(watch.update(engine), 0);
  plain->set_active(true);
  EXPECT_EQ(watch.update(engine), 1);
  // An effect object that also carries a renderable is the renderable's, counted by its mesh.
  ObjectRef both = engine.create_object("Both");
  both->add_component<ExplosionEffect>();
  // The mesh decides here: "box" is no explosion, so the effect beside it adds nothing to the
  // count.
  both->add_component<Renderable>().mesh = "box";
  engine.frame(1.0f / 60);
  EXPECT_EQ(watch.update(engine), 0);
}

}  // namespace
}  // namespace rr::app

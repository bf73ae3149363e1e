// Every sound of a match, the front end's own hums, crashes, booms, clicks and the train's warning
// horn included, follows the settings panel's sound and music volumes and the desktop's master
// volume; the horn sounds once for each approach of the train, as its warning shows.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/audio/audio_mixer.hpp"
#include "app/audio/sound_director.hpp"
#include "app/render/match_watch.hpp"
#include "match/custom_game_manager.hpp"
#include "match/train_controller.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "platform/weapons/effect.hpp"
#include "progress/preference_keys.hpp"
#include "progress/scene_names.hpp"
#include "scenes/scene_catalog.hpp"

namespace rr::app {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerStep = kSampleRate / 60;

struct Volumes {
  float sound, music, master;
};

// Moves the match's train along its track so that it is `seconds` away from the arena, back
// along the track first when it is crossing or has gone by.
void bring_train(Engine& engine, MatchWatch& watch, float seconds) {
  auto move = [&](float units) {
    for (TrainController* t : engine.find_objects_of_type<TrainController>()) {
      GameObject& g = t->game_object();
      g.set_position(g.position() + watch.train()->forward * units);
    }
    watch.update(engine, 0);
  };
  watch.update(engine, 0);
  ASSERT_TRUE(watch.train());
  for (int i = 0; i < 100 && watch.train()->seconds_to_arena <= seconds; ++i) move(-20);
  for (int i = 0; i < 100 && watch.train()->seconds_to_arena > 1e6f; ++i) move(-20);
  move((watch.train()->seconds_to_arena - seconds) * TrainController::kSpeed);
  ASSERT_NEAR(watch.train()->seconds_to_arena, seconds, 0.05f);
}

struct MatchSound {
  float rms = 0;
  bool horn = false;  // the train's warning horn sounded
};

// Three seconds of a match at level 1, the player's car driving off at full throttle and the
// train half a second short of its warning, mixed as the audio device would pull it; the RMS of
// the whole mix.
MatchSound match_sound(Volumes v) {
  CustomGameManager::reset();
  AudioMixer mixer;
  SoundDirector director(mixer);
  mixer.set_master_volume(v.master);
  MatchWatch watch;
  float sum = 0;
  long samples = 0;
  bool horn = false;
  {
    Engine engine;
    engine.audio().set_backend(&mixer);
    install_scenes(engine);
    engine.prefs().set_int(keys::kLevel, 1);
    engine.prefs().set_float(keys::kSound, v.sound);
    engine.prefs().set_float(keys::kMusic, v.music);
    engine.load_scene(scenes::kGamePlay);
    engine.frame(kFrame);
    bring_train(engine, watch, MatchWatch::kWarningSeconds + 0.5f);
    std::vector<float> out(kFramesPerStep * 2);
    for (int i = 0; i < 180; ++i) {
      engine.frame(kFrame);
      watch.update(engine, kFrame);
      if (auto car = VehicleKit::of(engine).active_player_vehicle()) {
        DriverInput in;
        in.throttle = 1.0f;
        car->set_input(in);
      }
      // A boom now and then: an explosion without an emitter of its own.
      if (i % 60 == 30) engine.create_object("Boom")->add_component<ExplosionEffect>();
      director.update(engine);
      director.announce_train(watch);
      horn = horn || mixer.sounding(ClipKind::TrainWarning);
      if (i % 45 == 0) director.click();
      mixer.mix(out.data(), kFramesPerStep);
      for (float s : out) sum += s * s;
      samples += static_cast<long>(out.size());
    }
    engine.audio().set_backend(nullptr);
  }
  return {std::sqrt(sum / static_cast<float>(samples)), horn};
}

float match_rms(Volumes v) {
  return match_sound(v).rms;
}

TEST(SoundVolumes, a_match_is_silent_with_both_volumes_at_zero_or_the_master_at_zero) {
  MatchSound all = match_sound({1, 1, 1});
  float loud = all.rms;
  ASSERT_GT(loud, 0.01f) << "the match makes no sound to silence";
  ASSERT_TRUE(all.horn) << "the train's warning horn is among the sounds silenced";
  EXPECT_EQ(match_rms({0, 0, 1}), 0.0f) << "sound and music at 0";
  EXPECT_EQ(match_rms({1, 1, 0}), 0.0f) << "master at 0 (--mute)";
  // Sound effects down, music up: what is left is quieter than everything.
  float music_only = match_rms({0, 1, 1});
  EXPECT_LT(music_only, loud);
  float half = match_rms({0.5f, 0.5f, 1});
  EXPECT_LT(half, loud * 0.75f);
  EXPECT_GT(half, loud * 0.25f);
}

// The horn starts as the warning comes on, a few seconds before the train reaches the arena, and
// sounds once for that approach however long the warning lasts; the next approach sounds it
// again. A paused match does not bring the train nearer, so it does not sound then.
TEST(SoundVolumes, the_warning_horn_sounds_once_per_approach_as_the_warning_shows) {
  CustomGameManager::reset();
  AudioMixer mixer;
  SoundDirector director(mixer);
  MatchWatch watch;
  Engine engine;
  install_scenes(engine);
  engine.prefs().set_int(keys::kLevel, 1);
  engine.load_scene(scenes::kGamePlay);
  engine.frame(kFrame);
  struct Approach {
    float seconds_away;  // where the train is put
    bool paused;         // the match is paused meanwhile
    int horns;           // onsets of the horn over the next 12 s
  };
  const Approach approaches[] = {{8, false, 1}, {7, true, 0}, {6, false, 1}};
  std::vector<float> out(kFramesPerStep * 2);
  for (const Approach& a : approaches) {
    SCOPED_TRACE(std::to_string(a.seconds_away) + (a.paused ? " s away, paused" : " s away"));
    bring_train(engine, watch, a.seconds_away);
    director.announce_train(watch);
    while (mixer.sounding(ClipKind::TrainWarning)) mixer.mix(out.data(), kFramesPerStep);
    engine.set_time_scale(a.paused ? 0.0f : 1.0f);
    int onsets = 0, sounding_frames = 0;
    bool was = false;
    for (int i = 0; i < 60 * 12; ++i) {
      engine.frame(kFrame);
      watch.update(engine, engine.time().delta);
      director.announce_train(watch);
      bool now = mixer.sounding(ClipKind::TrainWarning);
      if (now && !was) {
        ++onsets;
        ASSERT_TRUE(watch.train() && watch.train()->warning) << "the warning shows with it";
        EXPECT_GT(watch.train()->seconds_to_arena, MatchWatch::kWarningSeconds - 0.2f)
            << "as the warning comes on, a few seconds before the crossing";
        EXPECT_LE(watch.train()->seconds_to_arena, MatchWatch::kWarningSeconds);
      }
      was = now;
      sounding_frames += now ? 1 : 0;
      mixer.mix(out.data(), kFramesPerStep);
    }
    EXPECT_EQ(onsets, a.horns);
    // One horn, not one a frame while the warning lasts.
    const int horn_frames =
        static_cast<int>(synth_clip(ClipKind::TrainWarning).size()) * 60 / kSampleRate;
    EXPECT_LE(sounding_frames, a.horns * (horn_frames + 2));
    engine.set_time_scale(1.0f);
  }
}

float rms_of(AudioMixer& m) {
  std::vector<float> out(24000 * 2);
  m.mix(out.data(), 24000);
  double sum = 0;
  for (float x : out) sum += x * x;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(out.size())));
}

// Each voice takes the volume of its kind, once: music the music volume, everything else the
// effects volume, and an emitter the game already sets from the settings neither.
TEST(SoundVolumes, each_voice_takes_the_volume_of_its_kind_once) {
  constexpr ComponentId kRadio{3, 1}, kHorn{4, 1};
  struct Case {
    const char* clip;
    ComponentId source;
    bool set_by_game;
    float effects, music, expected_ratio;
  };
  const Case cases[] = {
      {"menu music", kRadio, false, 1.0f, 0.5f, 0.5f},
      {"menu music", kRadio, false, 0.2f, 1.0f, 1.0f},
      {"train horn", kHorn, false, 0.5f, 1.0f, 0.5f},
      {"train horn", kHorn, false, 1.0f, 0.0f, 1.0f},
      {"train horn", kHorn, true, 0.25f, 1.0f, 1.0f},
      {"menu music", kRadio, true, 1.0f, 0.0f, 1.0f},
  };
  for (const Case& c : cases) {
    AudioMixer full;
    full.play(c.source, c.clip, 0.3f, true);
    float base = rms_of(full);
    ASSERT_GT(base, 0.001f) << c.clip;
    AudioMixer m;
    m.play(c.source, c.clip, 0.3f, true);
    std::vector<ComponentId> by_game;
    if (c.set_by_game) by_game.push_back(c.source);
    m.set_kind_volumes(c.effects, c.music, by_game);
    EXPECT_NEAR(rms_of(m) / base, c.expected_ratio, 0.05f)
        << c.clip << " effects " << c.effects << " music " << c.music;
  }
  // The front end's own sounds are effects.
  AudioMixer ui;
  ui.set_kind_volumes(0.0f, 1.0f, {});
  ui.play_ui(ClipKind::Click, 1.0f);
  ui.play_ui(ClipKind::Explosion, 1.0f);
  ui.play_ui(ClipKind::TrainWarning, 1.0f);
  EXPECT_EQ(rms_of(ui), 0.0f);
  AudioMixer horn, half_horn;
  horn.play_ui(ClipKind::TrainWarning, 1.0f);
  half_horn.set_kind_volumes(0.5f, 1.0f, {});
  half_horn.play_ui(ClipKind::TrainWarning, 1.0f);
  float full_rms = rms_of(horn);
  ASSERT_GT(full_rms, 0.01f);
  EXPECT_NEAR(rms_of(half_horn) / full_rms, 0.5f, 0.05f) << "the warning horn is an effect";
}

}  // namespace
}  // namespace rr::app

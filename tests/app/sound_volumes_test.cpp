// Every sound of a match, the front end's own hums, crashes, booms and clicks included, follows
// the settings panel's sound and music volumes and the desktop's master volume.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/audio/audio_mixer.hpp"
#include "app/audio/sound_director.hpp"
#include "flow/progress/preference_keys.hpp"
#include "flow/progress/scene_names.hpp"
#include "match/custom_game_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "platform/weapons/effect.hpp"
#include "scenes/scene_catalog.hpp"

namespace rr::app {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerStep = kSampleRate / 60;

struct Volumes {
  float sound, music, master;
};

// Three seconds of a match at level 1, the player's car driving off at full throttle, mixed as
// the audio device would pull it; the RMS of the whole mix.
float match_rms(Volumes v) {
  CustomGameManager::reset();
  AudioMixer mixer;
  SoundDirector director(mixer);
  mixer.set_master_volume(v.master);
  float sum = 0;
  long samples = 0;
  {
    Engine engine;
    engine.audio().set_backend(&mixer);
    install_scenes(engine);
    engine.prefs().set_int(keys::kLevel, 1);
    engine.prefs().set_float(keys::kSound, v.sound);
    engine.prefs().set_float(keys::kMusic, v.music);
    engine.load_scene(scenes::kGamePlay);
    std::vector<float> out(kFramesPerStep * 2);
    for (int i = 0; i < 180; ++i) {
      engine.frame(kFrame);
      if (auto car = VehicleKit::of(engine).active_player_vehicle()) {
        DriverInput in;
        in.throttle = 1.0f;
        car->set_input(in);
      }
      // A boom now and then: an explosion without an emitter of its own.
      if (i % 60 == 30) engine.create_object("Boom")->add_component<ExplosionEffect>();
      director.update(engine);
      if (i % 45 == 0) director.click();
      mixer.mix(out.data(), kFramesPerStep);
      for (float s : out) sum += s * s;
      samples += static_cast<long>(out.size());
    }
    engine.audio().set_backend(nullptr);
  }
  return std::sqrt(sum / static_cast<float>(samples));
}

TEST(SoundVolumes, a_match_is_silent_with_both_volumes_at_zero_or_the_master_at_zero) {
  float loud = match_rms({1, 1, 1});
  ASSERT_GT(loud, 0.01f) << "the match makes no sound to silence";
  EXPECT_EQ(match_rms({0, 0, 1}), 0.0f) << "sound and music at 0";
  EXPECT_EQ(match_rms({1, 1, 0}), 0.0f) << "master at 0 (--mute)";
  // Sound effects down, music up: what is left is quieter than everything.
  float music_only = match_rms({0, 1, 1});
  EXPECT_LT(music_only, loud);
  float half = match_rms({0.5f, 0.5f, 1});
  EXPECT_LT(half, loud * 0.75f);
  EXPECT_GT(half, loud * 0.25f);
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
  EXPECT_EQ(rms_of(ui), 0.0f);
}

}  // namespace
}  // namespace rr::app

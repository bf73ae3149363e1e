#include "app/audio/sound_director.hpp"

#include <cmath>

#include "app/render/match_watch.hpp"
#include "platform/engine/audio.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "progress/preference_keys.hpp"
#include "scenes/front_end_hooks.hpp"

namespace rr::app {

namespace {

constexpr float kCrashDrop = 9.0f;  // units/s lost in one frame that sound like a crash
}  // namespace

void SoundDirector::update(Engine& engine) {
  mixer_.set_global_volume(engine.audio().global_volume());
  apply_settings_volumes(engine);
  Ref<CarController> player = engine.service<VehicleKit>().active_player_vehicle();
  bool player_hums = false;
  for (AudioSource* s : engine.find_objects_of_type<AudioSource>()) {
    if (!s->is_playing()) continue;
    std::string clip = mixer_.playing_clip(s->id());
    if (clip.empty() || classify_clip(clip) != ClipKind::EngineHum) continue;
    auto* car = s->game_object().get_component_in_parent<CarController>();
    float speed = car ? car->speed() : 0.0f;
    // Pitch is relative to the loop's own 50 Hz, so a hum of 75 Hz plays at 1.5. An emitter with
    // no car above it gets the pitch of standing still.
    mixer_.set_pitch(s->id(), engine_hum_frequency(speed) / kHumBaseHz);
    if (car && player && car->id() == player.id()) player_hums = true;
  }

  // The front end's own hum fills in only while no playing emitter hums for the player's car, and
  // it stops while the game is paused.
  bool want_own = player && !player_hums && engine.time_scale() > 0;
  if (want_own != own_hum_) {
    if (want_own)
      mixer_.play(own_hum_id(), "engine", 0.35f, true);
    else
      mixer_.stop(own_hum_id());
    own_hum_ = want_own;
  }
  float speed = player ? player->speed() : 0.0f;
  if (own_hum_) mixer_.set_pitch(own_hum_id(), engine_hum_frequency(speed) / kHumBaseHz);

  double now = engine.time().time;
  if (player && engine.time().delta > 0 && last_speed_ - speed > kCrashDrop &&
      now >= crash_quiet_until_) {
    // Louder for a harder stop: falling from 20 to 8 gives 12 / 25 = 0.48, and a loss of 25 or
    // more gives full volume. The next crash must wait 0.3 seconds of game time.
    mixer_.play_ui(ClipKind::Crash, std::min(1.0f, (last_speed_ - speed) / 25.0f));
    crash_quiet_until_ = now + 0.3;
  }
  // Without a player this stores 0, so the next car starts from rest and its first frame cannot
  // sound like a crash.
  last_speed_ = speed;
  int new_explosions = explosions_.update(engine);
  // At most three booms start per frame; explosions beyond that stay silent, since the watch has
  // already counted them.
  for (int i = 0; i < new_explosions && i < 3; ++i) mixer_.play_ui(ClipKind::Explosion, 0.8f);
}

void SoundDirector::announce_train(const MatchWatch& watch) {
  // A new match counts its warnings from 0 again.
  int warnings = watch.in_match() ? watch.train_warnings() : 0;
  if (warnings > train_warnings_) mixer_.play_ui(ClipKind::TrainWarning, 0.8f);
  train_warnings_ = warnings;
}

// The emitters whose volume the game sets from the settings itself (the panel's and the match's
// sound and music sources): the mixer must not apply the settings to them a second time.
void SoundDirector::apply_settings_volumes(Engine& engine) {
  const PreferenceStore& prefs = engine.prefs();
  mixer_.set_kind_volumes(stored_volume_of(prefs, keys::kSound),
                          stored_volume_of(prefs, keys::kMusic), emitters_with_game_volume(engine));
}

}  // namespace rr::app

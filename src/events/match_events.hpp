// What happened in the match, told as typed records: the match writes them as it decides them,
// and once per frame (the engine's publish stage) the frame's records become readable as one
// batch, until the next frame publishes. The front end (HUD marks, sounds, particles, the
// camera's shake) and the soak's checks read them instead of watching the match's state change.
//
// To tell something new: add a record type here, a vector of it to MatchFrameRecords and a line
// to MatchFrameRecords::clear(); the match fills it through MatchEvents::next(). Readers only
// ever see published(). Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/handles.hpp"
#include "platform/engine/math.hpp"

namespace rr {

// How a car lost health.
enum class HitKind { Ram, Weapon, Explosion, Train, Other };

// A car lost `amount` health (what it actually lost: never more than it had).
struct HitRecord {
  ObjectRef target;  // the car that was hit
  ObjectRef by;      // who hit it: a car, the shooter, the train; none when unknown
  int amount = 0;
  Vec3 where;  // the hit car's position
  HitKind kind = HitKind::Other;
  bool on_player = false;  // the hit car is the player's
};

// A car's health reached zero; it is removed at the end of this frame.
struct WreckRecord {
  ObjectRef car;
  ObjectRef by;  // the last hit's author, when known
  Vec3 where;
  bool player = false;  // the player's car (the match is lost)
};

enum class PickupKind { Health, Missile, Weapon };

// A car took a pickup; `amount` is the health it gained (0 for other kinds, or a full car).
struct PickupRecord {
  PickupKind kind = PickupKind::Health;
  ObjectRef by;
  Vec3 where;
  int amount = 0;
  bool by_player = false;
};

// One of the player's launchers filled up again.
struct ReloadRecord {
  ObjectRef car;
  std::string weapon;  // the launcher's name, e.g. "Rocket Pod"
  int ammo = 0;
};

// The player passed a checkpoint.
struct CheckpointRecord {
  int passed = 0;
  int needed = 0;  // the level's checkpoint target
  Vec3 where;
};

// The train's warning came on (it reaches the arena within kTrainWarningSeconds), it entered the
// arena, or it left it.
enum class TrainPhase { Warning, Crossing, Gone };
inline constexpr float kTrainWarningSeconds = 5;
struct TrainRecord {
  ObjectRef train;
  TrainPhase phase = TrainPhase::Warning;
  float seconds_to_arena = 0;
};

// What the match asks for and how far the player is: published when the match starts and each
// time a counter moves.
struct ObjectiveRecord {
  int cars_destroyed = 0, cars_needed = 0;
  int checkpoints_passed = 0, checkpoints_needed = 0;
  std::string text;  // "destroy 1 car or pass 3 checkpoints"
};

// The hint under the objective changed: how to play the next thing the player has not done yet,
// or that the rockets are out; an empty text takes the hint away.
struct HintRecord {
  std::string text;
};

// A car was put back on its wheels inside the arena.
struct RescueRecord {
  ObjectRef car;
  Vec3 where;
  bool player = false;
};

enum class LossReason { None, Wrecked, TimeUp };

// The match's one result, the moment it is decided (its dialog follows a second later).
struct ResultRecord {
  bool won = false;
  LossReason reason = LossReason::None;
};

struct MatchFrameRecords {
  std::vector<HitRecord> hits;
  std::vector<WreckRecord> wrecks;
  std::vector<PickupRecord> pickups;
  std::vector<ReloadRecord> reloads;
  std::vector<CheckpointRecord> checkpoints;
  std::vector<TrainRecord> trains;
  std::optional<ObjectiveRecord> objective;  // the latest, when it changed
  std::optional<ResultRecord> result;
  std::optional<HintRecord> hint;  // the latest, when it changed
  std::vector<RescueRecord> rescues;

  bool empty() const {
    return hits.empty() && wrecks.empty() && pickups.empty() && reloads.empty() &&
           checkpoints.empty() && trains.empty() && !objective && !result && !hint &&
           rescues.empty();
  }
  void clear() { *this = MatchFrameRecords{}; }
};

class MatchEvents : public Service {
 public:
  explicit MatchEvents(Engine& engine);
  ~MatchEvents() override;

  // Where the match writes what it decides now; published at the end of this frame (or of the
  // next one, when written between frames).
  MatchFrameRecords& next() { return next_; }
  // What the last frame told. Valid until the next frame's publish stage.
  const MatchFrameRecords& published() const { return published_; }
  // The objective as last told, kept across frames until the scene goes.
  const std::optional<ObjectiveRecord>& objective() const { return objective_; }
  // The hint as last told (empty text: none), kept across frames until the scene goes.
  const std::string& hint() const { return hint_; }
  // The running match's result once decided, kept until the scene goes.
  const std::optional<ResultRecord>& result() const { return result_; }
  // How many frames have published (readers that skip frames can tell).
  uint64_t frames() const { return frames_; }

  void on_scene_unloaded() override;

  // The engine's MatchEvents, made on first use.
  static MatchEvents& of(Engine& engine) { return engine.service<MatchEvents>(); }

 private:
  void publish();

  Engine& engine_;
  int system_id_ = 0;
  MatchFrameRecords next_, published_;
  std::optional<ObjectiveRecord> objective_;
  std::optional<ResultRecord> result_;
  std::string hint_;
  uint64_t frames_ = 0;
};

}  // namespace rr

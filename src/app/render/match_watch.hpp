// What the player needs to see of a running match, once a frame: where the player's car, the
// rivals, the pickups, the checkpoint and the train are (the scene hooks' picture of the match),
// and, from what the match told (its published records), the hits each car has taken, the
// messages a wreck, a pickup or a reload earns ("rival wrecked", "+health", "missiles
// reloaded"), the train's warning, the objective and why a lost match was lost. It keeps only how
// long each of those stays on screen; drawing it is the match overlay's work. No GPU: testable
// headless. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "scenes/front_end_hooks.hpp"

namespace rr::app {

class MatchWatch {
 public:
  struct Car {
    ObjectRef object;
    Vec3 position, forward;
    int health = 0, full = 1;
    float hit_age = 99;  // seconds since its last hit
  };
  using Mark = MatchPicture::Mark;
  using Block = ArenaBlockPlan;
  using Train = MatchPicture::Train;
  struct Hit {
    Vec3 position;
    int amount = 0;
    bool on_player = false;
    float age = 0;
  };
  struct Message {
    std::string text;
    float age = 0;
  };

  static constexpr float kWarningSeconds = kTrainWarningSeconds;
  static constexpr float kHitSeconds = 1.2f;
  static constexpr float kMessageSeconds = 2.5f;
  static constexpr int kBigHit = 15;  // damage to the player that shakes the camera
  static constexpr const char* kWrecked = "rival wrecked";
  static constexpr const char* kHealth = "+health";
  static constexpr const char* kReloaded = "missiles reloaded";

  // Once a frame after the engine's frame, with the scaled frame time. Each publication of the
  // match's records is taken once, however often this runs.
  void update(Engine& engine, float dt);
  // Forgets everything (another scene was loaded).
  void reset();

  bool in_match() const { return in_match_; }
  const std::optional<Car>& player() const { return player_; }
  const std::vector<Car>& rivals() const { return rivals_; }
  const std::vector<Mark>& marks() const { return picture_.marks; }
  const std::vector<Block>& blocks() const { return arena_.blocks; }
  const std::vector<std::pair<Vec3, Vec3>>& tracks() const { return tracks_; }
  const std::optional<Train>& train() const { return train_; }
  const std::vector<Hit>& hits() const { return hits_; }
  const std::vector<Message>& messages() const { return messages_; }
  const ArenaBounds& bounds() const { return arena_.bounds; }
  // 0..1: how hard the camera shakes now after a big hit to the player.
  float shake() const { return shake_; }
  // The player's current weapon, e.g. "Rocket Pod", with its ammunition.
  const std::string& weapon() const { return picture_.weapon; }
  int ammo() const { return picture_.ammo; }
  int ammo_max() const { return picture_.ammo_max; }
  bool reloading() const { return picture_.reloading; }
  // "destroy 1 car or pass 3 checkpoints", as the match tells it.
  const std::string& objective() const { return picture_.objective; }
  // Set once the match is lost: "your car was wrecked" or "time's up".
  const std::string& failure() const { return failure_; }
  // How many times a train's warning has come on in this match (the horn follows it).
  int train_warnings() const { return train_warnings_; }

  // What the least win of such a mission pays ("win $ 1,060+").
  static std::string least_win_text(int cars, int checkpoints, int mission_reward);
  // The same for a sum already worked out.
  static std::string win_text(int64_t least_win);

 private:
  void take(const MatchFrameRecords& told);
  void say(const std::string& text);

  bool in_match_ = false;
  uint64_t scene_ = 0;
  uint64_t taken_frame_ = 0;  // the last publication taken
  MatchPicture picture_;
  ArenaPlan arena_;
  std::optional<Car> player_;
  std::vector<Car> rivals_;
  std::unordered_map<uint64_t, float> hit_ages_;  // by car
  std::vector<std::pair<Vec3, Vec3>> tracks_;
  std::optional<Train> train_;
  std::vector<Hit> hits_;
  std::vector<Message> messages_;
  float shake_ = 0;
  std::string failure_;
  int train_warnings_ = 0;
};

}  // namespace rr::app

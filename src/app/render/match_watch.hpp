// What the player needs to see of a running match, read from the scene once a frame: where the
// player's car, the rivals, the pickups, the checkpoint and the train are, the hits each car has
// taken, the messages a hit, a wreck or a pickup earns ("rival wrecked", "+health", "missiles
// reloaded"), the train's warning before it crosses the arena, the player's weapon and its
// ammunition, and why a lost match was lost. It only reads the match; drawing it is the match
// overlay's work. No GPU: testable headless. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/handles.hpp"
#include "platform/engine/math.hpp"

namespace rr {
class Engine;
}

namespace rr::app {

// The arena's floor plan on the ground (x, z): its walls' box.
struct ArenaBounds {
  float min_x = -100, max_x = 100, min_z = -100, max_z = 100;
  float cx() const { return (min_x + max_x) * 0.5f; }
  float cz() const { return (min_z + max_z) * 0.5f; }
  float half_extent() const { return std::max(max_x - min_x, max_z - min_z) * 0.5f; }
};

class MatchWatch {
 public:
  struct Car {
    ObjectRef object;
    Vec3 position, forward;
    int health = 0, full = 1;
    float hit_age = 99;  // seconds since its last hit
  };
  struct Mark {  // a point of the map: pickups, the checkpoint
    Vec3 position;
    std::string kind;  // "Health", "Missile", "Weapon", "Checkpoint"
  };
  struct Block {  // a wall, ramp or container on the floor plan
    Vec3 position;
    float half_x = 0, half_z = 0, yaw = 0;  // yaw in radians about the up axis
  };
  struct Train {
    Vec3 position, forward;
    float seconds_to_arena = 0;  // 0 while it is in the arena, huge once it has left it
    bool warning = false;        // it crosses within the warning time, or is crossing
  };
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

  static constexpr float kWarningSeconds = 5;
  static constexpr float kHitSeconds = 1.2f;
  static constexpr float kMessageSeconds = 2.5f;
  static constexpr int kBigHit = 15;  // damage to the player that shakes the camera
  static constexpr const char* kWrecked = "rival wrecked";
  static constexpr const char* kHealth = "+health";
  static constexpr const char* kReloaded = "missiles reloaded";

  // Once a frame after the engine's frame, with the scaled frame time.
  void update(Engine& engine, float dt);
  // Forgets everything (another scene was loaded).
  void reset();

  bool in_match() const { return in_match_; }
  const std::optional<Car>& player() const { return player_; }
  const std::vector<Car>& rivals() const { return rivals_; }
  const std::vector<Mark>& marks() const { return marks_; }
  const std::vector<Block>& blocks() const { return blocks_; }
  const std::vector<std::pair<Vec3, Vec3>>& tracks() const { return tracks_; }
  const std::optional<Train>& train() const { return train_; }
  const std::vector<Hit>& hits() const { return hits_; }
  const std::vector<Message>& messages() const { return messages_; }
  const ArenaBounds& bounds() const { return bounds_; }
  // 0..1: how hard the camera shakes now after a big hit to the player.
  float shake() const { return shake_; }
  // The player's current weapon, e.g. "Rocket Pod", with its ammunition.
  const std::string& weapon() const { return weapon_; }
  int ammo() const { return ammo_; }
  int ammo_max() const { return ammo_max_; }
  bool reloading() const { return reloading_; }
  // "destroy 1 car or pass 3 checkpoints", from the level's mission.
  const std::string& objective() const { return objective_; }
  // Set once the match is lost: "your car was wrecked" or "time's up".
  const std::string& failure() const { return failure_; }

  // The objective in words for a mission's two targets.
  static std::string objective_text(int cars, int checkpoints);
  // What the least win of such a mission pays ("win $ 1,060+"): the mission's reward with what
  // the cheaper of its two targets adds.
  static std::string least_win_text(int cars, int checkpoints, int mission_reward);

 private:
  void read_arena(Engine& engine);
  void say(const std::string& text);

  bool in_match_ = false;
  uint64_t scene_ = 0;
  std::optional<Car> player_;
  bool player_seen_ = false, player_wrecked_ = false;
  std::vector<Car> rivals_;
  std::unordered_map<uint64_t, Car> last_rivals_;
  std::vector<Mark> marks_;
  std::vector<Block> blocks_;
  std::vector<std::pair<Vec3, Vec3>> tracks_;
  std::optional<Train> train_;
  std::vector<Hit> hits_;
  std::vector<Message> messages_;
  ArenaBounds bounds_;
  float shake_ = 0;
  std::string weapon_, objective_, failure_;
  int ammo_ = 0, ammo_max_ = 0;
  std::unordered_map<uint64_t, int> last_ammo_;  // by launcher
  bool reloading_ = false;
};

}  // namespace rr::app

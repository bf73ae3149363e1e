// A new player at the wheel, for the difficulty table and the soak: it knows only what the
// screen shows. Rivals in the camera's view (not behind a wall) it sees where they are; the rest
// it knows from the radar (coarse, read now and then) and the edge arrows. It acts on what it saw
// 0.4 to 0.7 s ago, over- or under-steers by a share drawn for each look, keeps the throttle
// floored, backs out of a pin only after about 2 s stuck, fires when a rival it sees is roughly
// ahead, switches weapon only when the hint says the rockets are out, asks for a rescue when the
// car lies on its side or stays stuck, and pulls off the rails when the train's warning shows.
// Its own generator: the match's shared sequence is left alone. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "platform/engine/handles.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/random.hpp"
#include "platform/vehicle/driver_input.hpp"

namespace rr {
class CarController;
class Engine;
}  // namespace rr

namespace rr::scenario {

struct ScreenPlayerSettings {
  float reaction_low = 0.4f, reaction_high = 0.7f;        // seconds from a look to acting on it
  float steer_share_low = 0.6f, steer_share_high = 1.6f;  // under- to over-steering
  float full_lock_degrees = 25;
  float stuck_speed = 1.5f;
  float stuck_seconds = 2.0f;
  float reverse_seconds = 1.4f;
  float fire_degrees = 7;           // a rival seen this near the nose
  float fire_range = 45;            // and this near is worth a rocket
  float view_range = 140;           // farther than this a car is a speck
  float radar_metres = 4;           // what one radar dot's place is worth
  float radar_look_seconds = 1.5f;  // a glance at the radar this often
  float wall_look = 10;             // a wall this near ahead is seen and steered from
  float rail_margin = 8;            // this near the rails when the warning shows: pull off
  uint64_t seed = 1;
};

class ScreenPlayer : public InputSource {
 public:
  enum class Mode { Idle, Hunting, Reversing, Evading, Seeking };

  ScreenPlayer(Engine& engine, ScreenPlayerSettings settings = {});

  DriverInput read() override;
  Mode mode() const { return mode_; }
  int shots() const { return shots_; }

 private:
  struct Look {
    double time = 0;
    bool has_goal = false;
    Vec3 goal;                 // where it means to drive
    bool rival_ahead = false;  // a rival seen near the nose, in range
    bool wall_ahead = false;
    float wall_side = 0;  // which way the wall leaves more room
    bool on_rails = false;
    Vec3 off_rails;
  };
  Look look(const CarController& car);
  DriverInput act(const CarController& car, const Look& seen, float dt);

  Engine& engine_;
  ScreenPlayerSettings settings_;
  Random random_;
  Mode mode_ = Mode::Idle;
  std::deque<Look> looks_;
  float reaction_ = 0.5f;
  float steer_share_ = 1;
  double next_steer_draw_ = 0;
  std::vector<std::pair<uint64_t, Vec3>> radar_;  // rivals as the last radar glance placed them
  double last_radar_ = -1e9;
  float stuck_for_ = 0;
  float reverse_left_ = 0;
  float reverse_steer_ = 0;
  int recent_reversals_ = 0;
  double last_reversal_ = -1e9;
  float lying_for_ = 0;
  double train_warned_until_ = -1e9;
  bool fire_was_ = false, switch_was_ = false, rescue_was_ = false;
  int shots_ = 0;
};

const char* screen_player_mode_name(ScreenPlayer::Mode mode);

}  // namespace rr::scenario

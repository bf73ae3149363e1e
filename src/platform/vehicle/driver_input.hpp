// What a driver asks of a car in one step, and the source the player's inputs come from (touch
// controls, keyboard and gamepad on the desktop, tests and the scenario driver).
#pragma once

namespace rr {

struct DriverInput {
  float throttle = 0;  // -1 (reverse) .. 1
  float steer = 0;     // -1 (left) .. 1 (right)
  float brake = 0;     // 0 .. 1
  bool fire = false;
  bool switch_weapon = false;
  bool rescue = false;  // back on the wheels, inside the arena
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Read once per frame, at the engine's input stage.
  virtual DriverInput read() = 0;
};

// An input held until changed: tests, the scenario driver's `drive` command, bots.
class ManualInput : public InputSource {
 public:
  DriverInput state;
  DriverInput read() override { return state; }
};

}  // namespace rr

// Places the arena's two pickups: after a first wait of 0..19 whole seconds, and then every 15 s,
// pickup 0 goes 1.5 units above one random spawn point and pickup 1 goes 1.0 unit above another
// (possibly the same), and both are shown again whether or not they were collected.
#pragma once

#include <vector>

#include "platform/engine/component.hpp"

namespace rr {

class PowerUpsHandler : public ComponentOf<PowerUpsHandler> {
 public:
  static constexpr const char* kTypeName = "PowerUpsHandler";
  static void describe(TypeBuilder<PowerUpsHandler>& t);

  static constexpr int32_t kFirstWaitHigh = 20;  // whole seconds 0..19
  static constexpr float kPlacementInterval = 15.0f;
  static constexpr float kFirstRaise = 1.5f;
  static constexpr float kSecondRaise = 1.0f;

  std::vector<ObjectRef> powerUps;     // entries 0 and 1 are placed
  std::vector<ObjectRef> spawnPoints;  // places (their positions are used)

  void ActivatePowerUp();

  void start() override;

 private:
  void place(size_t pickup, size_t point, float raise);
};

}  // namespace rr

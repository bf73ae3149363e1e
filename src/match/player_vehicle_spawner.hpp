// Puts the player's car into the arena when the gameplay scene starts: the car of the vehicle
// chosen in the garage, at the start point, as the vehicle package's controllable player vehicle
// with its engine running, under the match manager's cars holder and tagged "Player".
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/template.hpp"
#include "platform/vehicle/chase_camera.hpp"

namespace rr {

class PlayerVehicleSpawner : public ComponentOf<PlayerVehicleSpawner> {
 public:
  static constexpr const char* kTypeName = "PlayerVehicleSpawner";
  static void describe(TypeBuilder<PlayerVehicleSpawner>& t);

  // The drivable cars in garage order: entry i is the car of garage vehicle i.
  std::vector<Template> spawnableVehicles;
  std::vector<ObjectRef> _spawnedVehicles;
  // A scene point: a marker object whose position and rotation are used.
  ObjectRef spawnPosition;
  int32_t selectedIndex = 0;
  Ref<ChaseCamera> vehicleCamera;

  void start() override;

  // The index the garage choice maps to, writing the garage log line; `fallback` for vehicles the
  // spawner does not know.
  static int32_t choose_index(int32_t active_object_idx, int32_t fallback);
};

}  // namespace rr

/*
 * Turns the garage choice into a car in the arena. start() maps the choice to an index, spawns
 * that template at the start point through the vehicle kit, then tags and registers it and
 * switches on the camera's orbit. Each check that fails ends start() early, before the steps that
 * rely on it.
 */
#include "match/player_vehicle_spawner.hpp"

#include "match/game_manager_687.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/vehicle/car_selection_orbit.hpp"
#include "platform/vehicle/vehicle_kit.hpp"
#include "progress/active_vehicle.hpp"
#include "progress/object_tags.hpp"

namespace rr {

void PlayerVehicleSpawner::describe(TypeBuilder<PlayerVehicleSpawner>& t) {
  t.field("spawnableVehicles", &PlayerVehicleSpawner::spawnableVehicles)
      .field("spawnPosition", &PlayerVehicleSpawner::spawnPosition)
      .field("selectedIndex", &PlayerVehicleSpawner::selectedIndex)
      .field("vehicleCamera", &PlayerVehicleSpawner::vehicleCamera);
}

// Choices 0 to 5 map to themselves and others to the fallback. The result is not compared with the
// number of cars; start() does that.
int32_t PlayerVehicleSpawner::choose_index(int32_t active_object_idx, int32_t fallback) {
  switch (active_object_idx) {
    case 0:
      return 0;
    case 1:
      Log::info("car1");
      return 1;
    case 2:
      Log::info("car2");
      return 2;
    case 3:
      Log::info("car3");
      return 3;
    case 4:
      Log::info("car4");
      return 4;
    case 5:
      Log::info("5");
      return 5;
    default:
      return fallback;
  }
}

void PlayerVehicleSpawner::start() {
  if (!vehicleCamera) {
    if (auto* camera = engine().find_object_of_type<ChaseCamera>())
      vehicleCamera = camera->ref<ChaseCamera>();
  }
  // The index set on the component serves as the fallback and is then overwritten: choice 9 with
  // selectedIndex 2 stays 2.
  selectedIndex = choose_index(progress::active_object_idx, selectedIndex);
  // With four cars listed, index 5 ends here and no car is spawned.
  if (selectedIndex < 0 || static_cast<size_t>(selectedIndex) >= spawnableVehicles.size()) return;
  if (!spawnPosition) {
    Log::info("PlayerVehicleSpawner: no start point; no car spawned");
    return;
  }
  const Template& chosen = spawnableVehicles[static_cast<size_t>(selectedIndex)];
  VehicleKit& kit = VehicleKit::of(engine());
  SpawnSwitches switches;
  switches.register_as_player = true;
  switches.controllable = true;
  switches.engine_running = true;
  ObjectRef car = kit.spawn(chosen, spawnPosition->position(), spawnPosition->rotation(), switches);
  if (!car) return;
  if (auto* manager = GameManager_687::instance.get(); manager && manager->carsHolder)
    car->set_parent(manager->carsHolder, true);
  // Pickups and ramming rules recognise the player's car by this tag alone.
  car->tag = kPlayerTag;
  kit.register_player_vehicle(chosen);
  if (auto* camera = vehicleCamera.get())
    if (auto* orbit = camera->get_component<CarSelectionOrbit>()) orbit->set_enabled(true);
}

}  // namespace rr

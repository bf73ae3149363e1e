/*
 * Picks the car to follow, works out a spot behind and above it, eases the camera there and turns
 * it toward a point above the car.
 */
#include "platform/vehicle/chase_camera.hpp"

#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/vehicle/car_controller.hpp"
#include "platform/vehicle/car_selection_orbit.hpp"
#include "platform/vehicle/vehicle_kit.hpp"

namespace rr {

void ChaseCamera::describe(TypeBuilder<ChaseCamera>& t) {
  t.field("target", &ChaseCamera::target)
      .field("distance", &ChaseCamera::distance)
      .field("height", &ChaseCamera::height);
}

ObjectRef ChaseCamera::followed() const {
  if (target) return target;
  if (auto* kit = engine().find_service<VehicleKit>())
    if (CarController* car = kit->active_player_vehicle().get()) return car->game_object().ref();
  return {};
}

void ChaseCamera::late_update() {
  GameObject* car = followed().get();
  if (!car) return;
  // Flattening keeps the camera level while the car pitches. A car pointing straight up or down
  // leaves almost nothing to normalize, so a fixed world direction stands in.
  Vec3 back = -car->forward();
  back.y = 0;
  if (back.length_squared() < 1e-4f) back = -Vec3::forward();
  back = back.normalized();
  auto* orbit = get_component<CarSelectionOrbit>();
  if (orbit && orbit->is_active_and_enabled())
    back = Quat::axis_angle(Vec3::up(), orbit->yaw) * back;
  Vec3 desired = car->position() + back * distance + Vec3::up() * height;
  GameObject& self = game_object();
  Vec3 pos = desired;
  if (placed_) {
    // Exponential easing makes the follow independent of frame rate: sharpness 6 and a delta of
    // 0.1 give k = 1 - e^-0.6, about 0.45 of the remaining way.
    float k = 1 - std::exp(-follow_sharpness * engine().time().delta);
    pos = lerp(self.position(), desired, k);
  }
  placed_ = true;
  Vec3 look = car->position() + Vec3::up() * look_height - pos;
  self.set_position_and_rotation(pos, Quat::look_rotation(look));
}

}  // namespace rr

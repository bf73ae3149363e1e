#include "platform/vehicle/car_controller.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/physics/rigid_body.hpp"

namespace rr {

void CarController::describe(TypeBuilder<CarController>& t) {
  t.op("SetControllable", &CarController::SetControllable)
      .op("SetEngineRunning", &CarController::SetEngineRunning)
      .field("controllable", &CarController::controllable)
      .field("engine_running", &CarController::engine_running);
}
float CarController::speed() const {
  return 0;
}
float CarController::forward_speed() const {
  return 0;
}
int CarController::wheels_on_ground() const {
  return 0;
}
bool CarController::upside_down() const {
  return false;
}
RigidBody* CarController::body() const {
  return get_component<RigidBody>();
}
void CarController::awake() {}
void CarController::on_enable() {}
void CarController::on_disable() {}
void CarController::on_collision_enter(const Collision&) {}
void CarController::fixed_step(float) {}

}  // namespace rr

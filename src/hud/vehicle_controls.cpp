/*
 * Two thin calls from the HUD into the engine's vehicle kit; asking for touch again keeps the
 * TouchInput already installed instead of building another.
 */
#include "hud/vehicle_controls.hpp"

#include <memory>

#include "platform/vehicle/touch_input.hpp"
#include "platform/vehicle/vehicle_kit.hpp"

namespace rr {

void use_touch_controller(Engine& engine) {
  VehicleKit& kit = VehicleKit::of(engine);
  if (dynamic_cast<TouchInput*>(kit.input_source())) return;
  kit.set_input_source(std::make_shared<TouchInput>(kit));
}

void switch_player_control_off(Engine& engine) {
  VehicleKit::of(engine).set_player_control(false);
}

}  // namespace rr

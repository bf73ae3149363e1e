#include "hud/vehicle_controls.hpp"

#include "platform/engine/engine.hpp"

namespace rr {

void use_touch_controller(Engine& engine) {
  (void)engine;
}

void switch_player_control_off(Engine& engine) {
  (void)engine;
}

}  // namespace rr

// What the HUD and the result dialogs ask of the vehicle package: the touch controller on phones,
// and taking the player's car out of the player's hands when a match ends.
#pragma once

namespace rr {

class Engine;

// Sets the vehicle package's controller type to the touch (mobile) controller.
void use_touch_controller(Engine& engine);
// Switches the control of the vehicle package's active player vehicle off (none: nothing happens).
void switch_player_control_off(Engine& engine);

}  // namespace rr

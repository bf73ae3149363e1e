// The player's touch-control scheme ("Controls" 0 ... 3) and the hand-over to the vehicle
// package's global controller kind, which lasts for the whole run.
#pragma once

#include <cstdint>
#include <optional>

namespace rr {

class Engine;

enum class ControlScheme : int32_t { TouchButtons = 0, SteeringWheel = 1, Joystick = 2, Tilt = 3 };

// The scheme of a stored "Controls" value; nullopt outside 0 ... 3.
std::optional<ControlScheme> control_scheme_of(int32_t controls);

// Sets the vehicle package's global controller kind.
void apply_control_scheme(Engine& engine, ControlScheme scheme);
// The kind last set this run through apply_control_scheme; nullopt before the first.
std::optional<ControlScheme> applied_control_scheme(Engine& engine);

}  // namespace rr

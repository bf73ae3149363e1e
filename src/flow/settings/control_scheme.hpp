// The player's touch-control scheme ("Controls" 0 ... 3) handed to the vehicle package, whose
// controller kind is global and lasts for the whole run.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/vehicle/controller_kind.hpp"

namespace rr {

class Engine;

// The controller kind of a stored "Controls" value; nullopt outside 0 ... 3.
std::optional<ControllerKind> control_scheme_of(int32_t controls);

// Sets the vehicle package's global controller kind.
void apply_control_scheme(Engine& engine, ControllerKind kind);

}  // namespace rr

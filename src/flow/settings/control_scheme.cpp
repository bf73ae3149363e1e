/*
 * Checks a stored number before it becomes the vehicle package's controller kind.
 */
#include "flow/settings/control_scheme.hpp"

#include "platform/vehicle/vehicle_kit.hpp"

namespace rr {

std::optional<ControllerKind> control_scheme_of(int32_t controls) {
  // The cast relies on ControllerKind numbering its kinds 0 to 3 in stored order.
  if (controls < 0 || controls > 3) return std::nullopt;
  return static_cast<ControllerKind>(controls);
}

void apply_control_scheme(Engine& engine, ControllerKind kind) {
  VehicleKit::of(engine).set_controller_kind(kind);
}

}  // namespace rr

#include "platform/vehicle/touch_input.hpp"

#include "platform/vehicle/vehicle_kit.hpp"

namespace rr {

DriverInput TouchInput::read() {
  return {};
}

}  // namespace rr

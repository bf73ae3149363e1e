#include "platform/vehicle/car_settings.hpp"

namespace rr {

std::string validate(const CarSettings& s) {
  if (!(s.mass > 0)) return "mass: expected a number above 0";
  return {};
}

}  // namespace rr

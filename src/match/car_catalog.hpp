// The cars of a match, read from data/match/cars.json: the AI car templates ("rivals") and the
// player's cars in garage order ("player_cars", entry i is garage vehicle i). Each entry has a
// name, a paint colour, optional starting health (else the damage settings' value for its side)
// and the vehicle package's tuning ("settings", any field of CarSettings; missing ones keep their
// defaults).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "match/damage_settings.hpp"
#include "platform/engine/ui.hpp"
#include "platform/vehicle/car_settings.hpp"

namespace rr {

struct CarSpec {
  std::string name;
  Color color{0.8f, 0.1f, 0.1f, 1};
  int32_t StartingHealth = 100;
  CarSettings settings;
};

struct CarCatalog {
  std::vector<CarSpec> rivals;
  std::vector<CarSpec> player_cars;
};

// The number of player cars the shipped data holds: garage indices 0 ... 5 map onto them.
inline constexpr size_t kPlayerCarCount = 6;

// A file with a fault is refused: DataError names the file and every field at fault.
CarCatalog load_car_catalog(const std::string& file, const DamageSettings& damage);

}  // namespace rr

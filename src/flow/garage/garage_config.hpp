// The garage's cars and the level list's timings, read from data/flow/garage.json.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/ui.hpp"

namespace rr::flow {

struct GarageCar {
  std::string name;  // also the display model, "car:<name>"
  int32_t price = 0;
  // The stats panel, each 0 ... 100.
  int32_t speed = 50;
  int32_t armour = 50;
  int32_t health = 50;
  Color color{0.8f, 0.8f, 0.8f, 1};
};

struct LevelListConfig {
  float startdelay = 2.0f;
  float Delay = 0.01f;
  int32_t firsHalfLevel = 4;  // the last index of the first page
  int32_t levels = 10;
};

struct GarageConfig {
  std::vector<GarageCar> cars;
  LevelListConfig level_list;
};

inline constexpr const char* kGarageFile = "flow/garage.json";
inline constexpr size_t kMaxGarageCars = 10;

// At least one and at most ten cars, each with a name, a price of 0 or more and stats
// within 0 ... 100; the level list holds 1 ... 10 levels and its first page fits in it. A file
// with a fault is refused: DataError names the file and every field at fault.
GarageConfig load_garage_config(const std::string& file);

}  // namespace rr::flow

/*
 * Turns the garage file into a GarageConfig, giving each field its allowed range as it is read.
 * Defaults come from the structs' own initial values, which are passed in as fallbacks.
 */
#include "flow/garage/garage_config.hpp"

#include "platform/data/data_file.hpp"

namespace rr::flow {
namespace {

GarageCar read_car(const DataNode& n) {
  GarageCar car;
  DataNode name = n.at("name");
  // A name that is there but empty is a fault too, since the name also selects the display model.
  if (name.missing() || name.json() == "")
    name.fail("a car name");
  else
    car.name = name.as_text("");
  car.price = n.integer("price", 0, 0, INT32_MAX);
  car.speed = n.integer("speed", car.speed, 0, 100);
  car.armour = n.integer("armour", car.armour, 0, 100);
  car.health = n.integer("health", car.health, 0, 100);
  car.color = n.color("color", car.color, false);
  return car;
}

LevelListConfig read_level_list(const DataNode& n) {
  LevelListConfig c;
  const std::string seconds = "seconds of 0 or more";
  // The 1e30 limit lies within float's range, so the narrowing cast cannot overflow.
  c.startdelay = static_cast<float>(n.real("startdelay", c.startdelay, 0, 1e30, seconds));
  c.Delay = static_cast<float>(n.real("Delay", c.Delay, 0, 1e30, seconds));
  c.levels = n.integer("levels", c.levels, 1, 10);
  // levels must be read first, as it sets this limit: 6 levels allow a last index of 0 to 5.
  c.firsHalfLevel = n.integer("firsHalfLevel", c.firsHalfLevel, 0, c.levels - 1);
  return c;
}

}  // namespace

GarageConfig load_garage_config(const std::string& file) {
  return read_data_file(file, [](DataNode root) {
    GarageConfig config;
    DataNode cars = root.at("cars");
    for (const DataNode& car : root.objects("cars")) config.cars.push_back(read_car(car));
    // Only a real array is counted here; 10 cars pass, 0 or 11 are a fault.
    if (cars.json().is_array() && (cars.json().empty() || cars.json().size() > kMaxGarageCars))
      cars.fail("a list of 1 ... 10 cars", std::to_string(cars.json().size()) + " cars");
    config.level_list = read_level_list(root.object("level_list", false));
    return config;
  });
}

}  // namespace rr::flow

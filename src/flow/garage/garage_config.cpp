#include "flow/garage/garage_config.hpp"

#include "flow/config/json_fields.hpp"

namespace rr::flow {
namespace {

int32_t read_bounded(const JsonScope& s, const std::string& key, int32_t fallback, int32_t lo,
                     int32_t hi) {
  int32_t v = read_int(s, key, fallback);
  if (v >= lo && v <= hi) return v;
  s.errors.add(s.file, s.field_name(key),
               "a whole number within " + std::to_string(lo) + " ... " + std::to_string(hi));
  return fallback;
}

Color read_color(const JsonScope& s, const std::string& key, Color fallback) {
  auto it = s.node.find(key);
  if (it == s.node.end()) return fallback;
  if (it->is_array() && it->size() == 3 && (*it)[0].is_number() && (*it)[1].is_number() &&
      (*it)[2].is_number())
    return Color{(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), 1};
  s.errors.add(s.file, s.field_name(key), "an array of three numbers [r, g, b]");
  return fallback;
}

GarageCar read_car(const JsonScope& s) {
  GarageCar car;
  car.name = read_text(s, "name", "");
  if (car.name.empty()) {
    s.errors.add(s.file, s.field_name("name"), "a car name");
    car.name = "car" + s.path;
  }
  car.price = read_bounded(s, "price", 0, 0, INT32_MAX);
  car.speed = read_bounded(s, "speed", car.speed, 0, 100);
  car.armour = read_bounded(s, "armour", car.armour, 0, 100);
  car.health = read_bounded(s, "health", car.health, 0, 100);
  car.color = read_color(s, "color", car.color);
  return car;
}

LevelListConfig read_level_list(const JsonScope& s) {
  LevelListConfig c;
  c.startdelay = read_float(s, "startdelay", c.startdelay);
  c.Delay = read_float(s, "Delay", c.Delay);
  c.levels = read_bounded(s, "levels", c.levels, 1, 10);
  c.firsHalfLevel = read_bounded(s, "firsHalfLevel", c.firsHalfLevel, 0, c.levels - 1);
  if (c.startdelay < 0) {
    s.errors.add(s.file, s.field_name("startdelay"), "seconds of 0 or more");
    c.startdelay = LevelListConfig{}.startdelay;
  }
  if (c.Delay < 0) {
    s.errors.add(s.file, s.field_name("Delay"), "seconds of 0 or more");
    c.Delay = LevelListConfig{}.Delay;
  }
  return c;
}

}  // namespace

GarageConfig load_garage_config(const std::string& file, ConfigErrors& errors) {
  GarageConfig config;
  auto doc = read_json_file(file, errors);
  if (!doc) return config;
  JsonScope root{*doc, file, "", errors};

  auto cars = doc->find("cars");
  if (cars == doc->end() || !cars->is_array() || cars->empty()) {
    errors.add(file, "cars", "a list of 1 ... 10 cars");
  } else {
    JsonScope list = root.child(*cars, "cars");
    for (size_t i = 0; i < cars->size(); ++i) {
      if (i == kMaxGarageCars) {
        errors.add(file, "cars", "at most 10 cars; the rest are left out");
        break;
      }
      const auto& entry = (*cars)[i];
      if (!entry.is_object()) {
        errors.add(file, list.element(entry, i).path, "an object with name and price");
        continue;
      }
      config.cars.push_back(read_car(list.element(entry, i)));
    }
  }

  if (auto ll = doc->find("level_list"); ll != doc->end()) {
    if (ll->is_object())
      config.level_list = read_level_list(root.child(*ll, "level_list"));
    else
      errors.add(file, "level_list", "an object");
  }
  return config;
}

}  // namespace rr::flow

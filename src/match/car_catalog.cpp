/*
 * Reads the rivals and the player's cars from one data file into a CarCatalog. Both lists take the
 * same path: read_cars handles name, colour and health, and read_settings the tuning. The damage
 * settings supply the values a car leaves out, with a different starting health for each side.
 */
#include "match/car_catalog.hpp"

#include "platform/data/data_file.hpp"

namespace rr {

namespace {

CarSettings read_settings(const DataNode& car, const DamageSettings& damage) {
  CarSettings s;
  // The match-wide damage values go in first, so that a car without "settings" still gets them.
  // Its own min_collision_force and damage_enabled can replace them further down, but
  // damage_layers comes only from here.
  s.min_collision_force = damage.min_collision_force;
  s.damage_enabled = damage.damage_enabled;
  s.damage_layers = damage.damage_layers;
  if (!car.has("settings")) return s;
  DataNode n = car.object("settings");
  // Each read passes the current value as its fallback and the allowed range after it, so a
  // missing field keeps its default.
  s.mass = n.number("mass", s.mass, 1, 100000);
  s.engine_force = n.number("engine_force", s.engine_force, 0, 1e7f);
  s.reverse_force = n.number("reverse_force", s.reverse_force, 0, 1e7f);
  s.brake_force = n.number("brake_force", s.brake_force, 0, 1e7f);
  s.top_speed = n.number("top_speed", s.top_speed, 1, 200);
  s.reverse_top_speed = n.number("reverse_top_speed", s.reverse_top_speed, 0, 200);
  s.max_steer_angle = n.number("max_steer_angle", s.max_steer_angle, 0, 80);
  s.top_speed_steer_angle = n.number("top_speed_steer_angle", s.top_speed_steer_angle, 0, 80);
  s.steer_speed = n.number("steer_speed", s.steer_speed, 0, 100);
  s.grip = n.number("grip", s.grip, 0, 10);
  s.slide_grip = n.number("slide_grip", s.slide_grip, 0, 1);
  s.anti_roll = n.number("anti_roll", s.anti_roll, 0, 1);
  s.downforce = n.number("downforce", s.downforce, 0, 100);
  s.rolling_resistance = n.number("rolling_resistance", s.rolling_resistance, 0, 100);
  s.chassis_size = n.vec3("chassis_size", s.chassis_size);
  s.center_of_mass_height = n.number("center_of_mass_height", s.center_of_mass_height, -5, 5);
  s.wheel_radius = n.number("wheel_radius", s.wheel_radius, 0.05f, 3);
  s.suspension_travel = n.number("suspension_travel", s.suspension_travel, 0.01f, 3);
  s.suspension_frequency = n.number("suspension_frequency", s.suspension_frequency, 0.1f, 20);
  s.suspension_damping = n.number("suspension_damping", s.suspension_damping, 0, 5);
  s.wheel_track = n.number("wheel_track", s.wheel_track, 0.1f, 10);
  s.wheel_base = n.number("wheel_base", s.wheel_base, 0.1f, 20);
  s.rear_drive = n.boolean("rear_drive", s.rear_drive);
  s.all_wheel_drive = n.boolean("all_wheel_drive", s.all_wheel_drive);
  s.min_collision_force = n.number("min_collision_force", s.min_collision_force, 0, 1000);
  s.damage_enabled = n.boolean("damage_enabled", s.damage_enabled);
  s.ai_aggression = n.number("ai_aggression", s.ai_aggression, 0, 1);
  s.ai_top_speed = n.number("ai_top_speed", s.ai_top_speed, 0, 200);
  s.flip_recovery_seconds = n.number("flip_recovery_seconds", s.flip_recovery_seconds, 0, 60);
  // The settings' own check ("FIELD: expected WHAT") catches what no single range can.
  if (std::string problem = validate(s); !problem.empty()) {
    // Splits the message so that the fault lands on its field: "mass: expected a number" becomes
    // field "mass" and text "a number". A message without the marker is reported whole, on the
    // settings object.
    const std::string marker = ": expected ";
    auto at = problem.find(marker);
    if (at == std::string::npos)
      n.fail(problem);
    else
      n.fail_at(problem.substr(0, at), problem.substr(at + marker.size()));
  }
  return s;
}

// File order is kept, and for player cars it carries meaning: entry i is garage vehicle i, so
// reordering the data changes which car a garage index selects.
std::vector<CarSpec> read_cars(const DataNode& root, const std::string& key, int32_t default_health,
                               const DamageSettings& damage) {
  std::vector<CarSpec> cars;
  for (const DataNode& car : root.objects(key)) {
    CarSpec spec;
    DataNode name = car.at("name");
    // An empty name is refused just like a missing one.
    if (name.missing() || name.json() == "")
      name.fail("the car's name");
    else
      spec.name = name.as_text("");
    spec.color = car.color("color", spec.color);
    // The side's default applies only when the car gives no health of its own; a given value must
    // lie between 1 and 1000000.
    spec.StartingHealth = car.integer("StartingHealth", default_health, 1, 1000000);
    spec.settings = read_settings(car, damage);
    cars.push_back(std::move(spec));
  }
  return cars;
}

}  // namespace

CarCatalog load_car_catalog(const std::string& file, const DamageSettings& damage) {
  // Capturing `damage` by reference is enough, because the catalog is returned by value and the
  // caller's object outlives this call.
  return read_data_file(file, [&damage](DataNode root) {
    CarCatalog catalog;
    catalog.rivals = read_cars(root, "rivals", damage.rival_starting_health, damage);
    catalog.player_cars = read_cars(root, "player_cars", damage.player_starting_health, damage);
    // Only a list that is present but empty is reported here. Rivals get no such check, so an
    // empty rivals list is accepted.
    if (catalog.player_cars.empty() && root.at("player_cars").json().is_array())
      root.fail_at("player_cars", "at least one car (the garage's cars, in garage order)");
    return catalog;
  });
}

}  // namespace rr

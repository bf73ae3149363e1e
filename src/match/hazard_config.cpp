/*
 * Builds a HazardConfig from one data file. Each reader starts with a default-constructed setup
 * struct and hands the struct's own value in as the fallback for the matching key, so nearly all
 * defaults live in the header. Bounds and allowed words are checked while reading, and a fault is
 * reported on the node that holds it. load_hazard_config passes read_hazards to read_data_file,
 * which supplies the root node.
 */
#include "match/hazard_config.hpp"

#include "platform/data/data_file.hpp"

namespace rr {

namespace {

// One hour, the ceiling for cycle, fire interval and reload times; the train's horn has its own
// limit of 60 seconds.
constexpr float kMaxSeconds = 3600;
constexpr float kMaxSize = 1000;

Vec3 positive_size(const DataNode& n, const std::string& key, Vec3 fallback) {
  Vec3 v = n.vec3(key, fallback);
  // The condition is a negated "all in range" so that a NaN component, which fails every
  // comparison, is reported too. For example {3, 0, 3} is refused because of y, while {1000, 1000,
  // 1000} still passes.
  if (!(v.x > 0 && v.y > 0 && v.z > 0 && v.x <= kMaxSize && v.y <= kMaxSize && v.z <= kMaxSize))
    n.fail_at(key, "three sizes above 0 and at most 1000");
  return v;
}

PickupSetup read_pickup(const DataNode& n) {
  PickupSetup p;
  p.tag = n.text("tag", p.tag);
  if (p.tag != "Health" && p.tag != "Missile") n.fail_at("tag", "\"Health\" or \"Missile\"");
  p.mesh = n.text("mesh", p.mesh);
  p.size = positive_size(n, "size", p.size);
  p.trigger_size = positive_size(n, "trigger_size", p.trigger_size);
  p.clip = n.text("clip", p.clip);
  p.spin = n.vec3("spin", p.spin);
  // This default is a literal, not taken from p.rotation_type, so it has to be changed together
  // with the one in PickupSetup.
  std::string axes = n.text("rotation_type", "WorldAxis");
  if (axes == "SelfAxis") {
    p.rotation_type = RotationType::SelfAxis;
  } else if (axes == "WorldAxis") {
    p.rotation_type = RotationType::WorldAxis;
  } else {
    n.fail_at("rotation_type", "\"SelfAxis\" or \"WorldAxis\"");
  }
  p.scale_min = n.number("scale_min", p.scale_min, 0, 100);
  p.scale_max = n.number("scale_max", p.scale_max, 0, 100);
  // The test runs on the final values, defaults included: a file that sets only scale_min to 2 is
  // refused against the default scale_max of 1.5. Equal values are accepted and give a constant
  // size.
  if (p.scale_max < p.scale_min) n.fail_at("scale_max", "at least scale_min");
  p.scale_cycle = n.number("scale_cycle", p.scale_cycle, 0, kMaxSeconds);
  p.bob_amplitude = n.number("bob_amplitude", p.bob_amplitude, 0, 100);
  p.bob_cycle = n.number("bob_cycle", p.bob_cycle, 0, kMaxSeconds);
  return p;
}

LauncherSetup read_launcher(const DataNode& n) {
  LauncherSetup l;
  l.name = n.text("name", l.name);
  l.mount = n.vec3("mount", l.mount);
  l.ammo = n.integer("ammo", l.ammo, 0, 1000);
  l.infinite_ammo = n.boolean("infinite_ammo", l.infinite_ammo);
  l.fire_interval = n.number("fire_interval", l.fire_interval, 0, kMaxSeconds);
  // Unlike fire_interval, which may be 0, a reload must take some time.
  l.reload_time = n.number("reload_time", l.reload_time, 0.01f, kMaxSeconds);
  l.BulletFinish = n.boolean("BulletFinish", l.BulletFinish);
  l.reloaded_clip = n.text("reloaded_clip", l.reloaded_clip);
  l.damage = n.number("damage", l.damage, 0, 10000);
  l.speed = n.number("speed", l.speed, 1, 1000);
  l.explosive = n.boolean("explosive", l.explosive);
  l.explosion_radius = n.number("explosion_radius", l.explosion_radius, 0.1f, 100);
  return l;
}

HazardConfig read_hazards(const DataNode& root) {
  HazardConfig c;
  DataNode pickups = root.at("pickups");
  for (const DataNode& n : root.objects("pickups")) c.pickups.push_back(read_pickup(n));
  // The count is judged only for an array, so a value of another type gets no misleading message
  // about its number of entries.
  if (pickups.json().is_array() && pickups.json().size() != 2)
    pickups.fail("2 pickups, the health and the missile");

  DataNode weapon = root.object("weapon_pickup");
  c.weapon_pickup.mesh = weapon.text("mesh", c.weapon_pickup.mesh);
  c.weapon_pickup.size = positive_size(weapon, "size", c.weapon_pickup.size);
  c.weapon_pickup.trigger_size =
      positive_size(weapon, "trigger_size", c.weapon_pickup.trigger_size);
  c.weapon_pickup.clip = weapon.text("clip", c.weapon_pickup.clip);
  c.weapon_pickup.spin = weapon.vec3("spin", c.weapon_pickup.spin);

  DataNode train = root.object("train");
  c.train.engine_clip = train.text("engine_clip", c.train.engine_clip);
  c.train.horn_clip = train.text("horn_clip", c.train.horn_clip);
  c.train.horn_seconds = train.number("horn_seconds", c.train.horn_seconds, 0.1f, 60);
  c.train.collider_size = positive_size(train, "collider_size", c.train.collider_size);
  c.train.collider_center = train.vec3("collider_center", c.train.collider_center);

  DataNode launchers = root.at("player_launchers");
  for (const DataNode& n : root.objects("player_launchers"))
    c.player_launchers.push_back(read_launcher(n));
  if (launchers.json().is_array() && launchers.json().empty())
    launchers.fail("at least one launcher");
  return c;
}

}  // namespace

HazardConfig load_hazard_config(const std::string& file) {
  return read_data_file(file, read_hazards);
}

}  // namespace rr

/*
 * Reads a terrain file into a Terrain and picks the file for a stored mode. read_terrain fills the
 * surfaces first, because the ground and the patches refer to them by name and are checked against
 * that list; mounds and look follow. Absent optional values keep the defaults of the structs, and
 * reading continues past a fault so that several can be reported together.
 */
#include "scenes/terrain.hpp"

#include <array>
#include <utility>

#include "flow/mode/mode_selection.hpp"
#include "platform/data/data_file.hpp"

namespace rr {

namespace {

// One table of these rows serves both terrain_file_for_mode and terrain_files, so a new row
// reaches both.
struct ModeFile {
  const char* mode;
  const char* file;
};
// The yard is first: it is also the terrain of every other value.
constexpr ModeFile kModeFiles[] = {{"", "terrain/yard.json"},
                                   {ModeSelection::kSandStorm, "terrain/sandstorm.json"},
                                   {ModeSelection::kFrozen, "terrain/frozen.json"},
                                   {ModeSelection::kMud, "terrain/mud.json"}};

// An absent key gives the fallback without a fault. A value that is not a string, or a word not in
// names, records a fault and also gives the fallback, so the caller can read on.
template <class E, size_t N>
E read_choice(const DataNode& n, const std::string& key, E fallback,
              const std::array<std::pair<const char*, E>, N>& names) {
  if (!n.has(key)) return fallback;
  if (!n.at(key).json().is_string()) {
    n.text(key, "");  // records the fault: a text was expected
    return fallback;
  }
  std::string text = n.text(key, "");
  // Collected during the search, so it is complete when nothing matched. For kWeathers the fault
  // reads: one of "none", "dust", "snow".
  std::string all;
  for (const auto& [name, value] : names) {
    if (text == name) return value;
    all += (all.empty() ? "" : ", ") + std::string("\"") + name + "\"";
  }
  n.fail_at(key, "one of " + all);
  return fallback;
}

constexpr std::array<std::pair<const char*, Spray>, 4> kSprays{{{"none", Spray::None},
                                                                {"dust", Spray::Dust},
                                                                {"snow", Spray::Snow},
                                                                {"splash", Spray::Splash}}};
constexpr std::array<std::pair<const char*, GroundPattern>, 4> kPatterns{
    {{"yard", GroundPattern::Yard},
     {"sand", GroundPattern::Sand},
     {"snow", GroundPattern::Snow},
     {"mud", GroundPattern::Mud}}};
constexpr std::array<std::pair<const char*, Weather>, 3> kWeathers{
    {{"none", Weather::None}, {"dust", Weather::Dust}, {"snow", Weather::Snow}}};

TerrainSurface read_surface(const DataNode& n) {
  TerrainSurface s;
  if (n.require("name", "a surface name")) s.name = n.text("name", s.name);
  // Drag may be 0, but the other four factors must be at least 0.05, so no surface can take them
  // to zero.
  s.grip.grip = n.number("grip", s.grip.grip, 0.05f, 2);
  s.grip.slide = n.number("slide", s.grip.slide, 0.05f, 2);
  s.grip.brake = n.number("brake", s.grip.brake, 0.05f, 2);
  s.grip.drag = n.number("drag", s.grip.drag, 0, 5);
  s.grip.steer = n.number("steer", s.grip.steer, 0.05f, 2);
  s.color = n.color("color", s.color, false);
  s.spray = read_choice(n, "spray", s.spray, kSprays);
  return s;
}

TerrainLook read_look(const DataNode& n, TerrainLook l) {
  l.pattern = read_choice(n, "pattern", l.pattern, kPatterns);
  DataNode sky = n.object("sky", false);
  l.sky_zenith = sky.color("zenith", l.sky_zenith, false);
  l.sky_horizon = sky.color("horizon", l.sky_horizon, false);
  DataNode light = n.object("light", false);
  l.sun = light.color("sun", l.sun, false);
  l.ambient_sky = light.color("ambient_sky", l.ambient_sky, false);
  l.ambient_ground = light.color("ambient_ground", l.ambient_ground, false);
  DataNode fog = n.object("fog", false);
  l.fog = fog.color("color", l.fog, false);
  l.fog_start = fog.number("start", l.fog_start, 0, 2000);
  l.fog_distance = fog.number("distance", l.fog_distance, 10, 5000);
  DataNode weather = n.object("weather", false);
  l.weather = read_choice(weather, "kind", l.weather, kWeathers);
  l.weather_count = weather.integer("count", l.weather_count, 0, 2000);
  l.weather_color = weather.color("color", l.weather_color);
  return l;
}

Terrain read_terrain(const DataNode& root) {
  Terrain t;
  t.look.name = root.text("name", t.look.name);
  for (const DataNode& n : root.objects("surfaces", false)) {
    TerrainSurface s = read_surface(n);
    // Tested before the push, or each surface would find itself and count as a duplicate.
    if (t.surface(s.name)) n.fail_at("name", "a name no other surface has");
    t.surfaces.push_back(s);
  }
  // Needs the complete surface list, so it is defined after the loop above. It returns the name
  // even when it records a fault.
  auto known = [&](const DataNode& n, const std::string& key) {
    std::string name = n.text(key, "");
    if (!t.surface(name)) n.fail_at(key, "the name of one of \"surfaces\"");
    return name;
  };
  DataNode ground = root.object("ground", false);
  if (ground.has("surface")) t.ground = known(ground, "surface");
  t.ground_color = ground.color("color", t.ground_color, false);
  // Copies the floor's spray into the look, which has no access to the surfaces. With no known
  // ground surface it stays at its default.
  if (const TerrainSurface* s = t.surface(t.ground)) t.look.ground_spray = s->spray;
  for (const DataNode& n : root.objects("patches", false)) {
    TerrainPatch p;
    if (n.require("surface", "a surface name")) p.surface = known(n, "surface");
    n.require("position", "[x, y, z]");
    p.position = n.vec3("position", p.position);
    p.size = n.vec2("size", p.size);
    if (!(p.size.x > 0 && p.size.y > 0 && p.size.x < 1000 && p.size.y < 1000))
      n.fail_at("size", "two sizes above 0 and below 1000");
    p.yaw = n.number("yaw", p.yaw, -360, 360);
    t.patches.push_back(p);
  }
  DataNode mounds = root.object("mounds", false);
  t.mound_color = mounds.color("color", t.mound_color, false);
  for (const DataNode& n : mounds.objects("places", false)) {
    TerrainMound m;
    n.require("position", "[x, y, z]");
    m.position = n.vec3("position", m.position);
    m.size = n.vec3("size", m.size);
    // Only the lower bound is checked here; patches also have an upper one.
    if (!(m.size.x > 0 && m.size.y > 0 && m.size.z > 0)) n.fail_at("size", "three sizes above 0");
    m.yaw = n.number("yaw", m.yaw, -360, 360);
    t.mounds.push_back(m);
  }
  // Passes the look filled so far instead of a new one, because read_look sets neither the name
  // nor ground_spray and hands both back unchanged.
  t.look = read_look(root.object("look", false), t.look);
  return t;
}

}  // namespace

// Returns the first match as a pointer into surfaces, so it holds only until that vector changes
// or is destroyed.
const TerrainSurface* Terrain::surface(std::string_view name) const {
  for (const TerrainSurface& s : surfaces)
    if (s.name == name) return &s;
  return nullptr;
}

std::string terrain_file_for_mode(std::string_view mode) {
  // The comparison is exact, including case: "MUD" finds its own file, while "Mud" falls through
  // to the yard.
  for (const ModeFile& m : kModeFiles)
    if (mode == m.mode) return m.file;
  return kModeFiles[0].file;
}

std::vector<std::string> terrain_files() {
  std::vector<std::string> out;
  for (const ModeFile& m : kModeFiles) out.push_back(m.file);
  return out;
}

Terrain load_terrain(const std::string& file) {
  return read_data_file(file, read_terrain);
}

}  // namespace rr

// The terrain a match is played on, chosen by the stored "Mode": one file per terrain under
// data/terrain/, read into how its grounds hold a car (GroundSurface values), where its patches
// lie (ice, puddles), the mounds along its edges, and its look. A missing or unknown mode plays
// on the yard.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/vehicle/ground_surface.hpp"
#include "scenes/terrain_look.hpp"

namespace rr {

struct TerrainSurface {
  std::string name;
  SurfaceGrip grip;
  Color color{0.5f, 0.5f, 0.5f, 1};
  Spray spray = Spray::None;
};

// A flat stretch of another surface on the floor.
struct TerrainPatch {
  std::string surface;
  Vec3 position;  // on the floor; y is ignored
  Vec2 size{4, 4};
  float yaw = 0;
};

// A heap of sand or snow by the edges: a look, no collider.
struct TerrainMound {
  Vec3 position;
  Vec3 size{10, 3, 10};
  float yaw = 0;
};

struct Terrain {
  std::vector<TerrainSurface> surfaces;
  std::string ground;  // the floor's surface, one of `surfaces` (empty: a plain yard)
  Color ground_color{0.33f, 0.31f, 0.28f, 1};
  std::vector<TerrainPatch> patches;
  std::vector<TerrainMound> mounds;
  Color mound_color{0.7f, 0.6f, 0.45f, 1};
  TerrainLook look;

  // The surface called `name`; null when there is none.
  const TerrainSurface* surface(std::string_view name) const;
};

// The terrain file of a stored mode: "SandStorm", "Frozen" and "MUD" have one each; any other
// value (or none) is the yard's. Relative to the data folder.
std::string terrain_file_for_mode(std::string_view mode);
// Every terrain file, the yard's first.
std::vector<std::string> terrain_files();

// A file with a fault is refused: DataError names the file and every field at fault.
Terrain load_terrain(const std::string& file);

// The terrain of the running match, on the gameplay scene's "Terrain" object.
class TerrainInfo : public ComponentOf<TerrainInfo> {
 public:
  static constexpr const char* kTypeName = "TerrainInfo";
  Terrain terrain;
};

}  // namespace rr

// The railyard's props for each level, read from data/match/props.json: those every level has
// (sheds along the edges, gantries over the track, lamp posts) and each level's own stacks of
// containers, sidings with their freight wagons, crates and barrels. They give the levels their
// own cover and routes; spawn points, checkpoints and pickups stay where the arena puts them.
// A prop is {"kind", "position": [x, y, z], "yaw": degrees, "size", "color"}.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/engine/ui.hpp"

namespace rr {

enum class PropKind { Container, Wagon, Siding, Lamp, Gantry, Shed, Crate, Barrel };

struct LevelProp {
  PropKind kind = PropKind::Container;
  Vec3 position;
  float yaw = 0;
  Vec3 size{1, 1, 1};  // containers, sheds and crates: their extent; sidings: size.z is the length
  Color color{0.6f, 0.6f, 0.6f, 1};
  int variant = 0;  // wagons: boxcar, tank or flat with a container
};

struct LevelProps {
  std::vector<LevelProp> common;
  std::vector<std::vector<LevelProp>> levels;  // one list per level, the first level's first

  // Every prop of level `index` (0-based): the common ones and its own (none past the list).
  std::vector<LevelProp> for_level(int index) const;
};

inline constexpr const char* kLevelPropsFile = "match/props.json";

// A file with a fault is refused: DataError names the file and every field at fault.
LevelProps load_level_props(const std::string& file);

}  // namespace rr

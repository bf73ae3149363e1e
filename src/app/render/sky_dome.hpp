// The sky as geometry: a dome of rings around the camera whose vertices carry the sky's colour
// for their direction (a gradient from the horizon up, the ground's haze below it, the sun's glow
// and disc), so its pixels only interpolate a colour. Drawn behind everything, where nothing
// else is; each frame only the part that can show is drawn, since the rasteriser walks every
// pixel a triangle spans even where the depth test then turns it away.
#pragma once

#include <vector>

#include "app/render/frustum.hpp"
#include "app/render/mesh_data.hpp"

namespace rr::app {

// The way the sun shines: down, and across the arena.
inline const Vec3 kSunDirection = Vec3{-0.45f, -0.8f, 0.4f}.normalized();

// The sky's own colours: overhead, at the horizon, and the ground's haze below it.
struct SkyColours {
  Color zenith{0.25f, 0.45f, 0.78f, 1};
  Color horizon{0.86f, 0.78f, 0.66f, 1};
  Color below{0.36f, 0.33f, 0.3f, 1};
};

// The sky's colour seen along the unit direction `dir`, with the sun shining along `sun_dir`.
Color sky_colour(const Vec3& dir, const Vec3& sun_dir, const SkyColours& colours = {});
// Unit directions (as positions) with their colours, three per triangle.
MeshData build_sky_dome(const Vec3& sun_dir, const SkyColours& colours = {});

// The dome is drawn this far around the eye (inside the far plane, behind everything by depth).
constexpr float kSkyRadius = 100.0f;

// A floor's top face: the parallelogram from `corner` along `u` and `v`, facing where `up`
// points. Seen from that side, it hides the sky beyond it.
struct FloorFace {
  Vec3 corner, u, v, up;
};

// Appends to `out` the dome's triangles that can show from `eye`: those inside `view` and not
// wholly behind one of `floors` (every ray to their corners meets the same floor face).
void visible_sky(const MeshData& dome, const Vec3& eye, const Frustum& view,
                 const std::vector<FloorFace>& floors, std::vector<Vertex>& out);

}  // namespace rr::app
